/*
 * Decides whether the command line asks to unregister. It splits the text on blanks and tabs. It
 * then checks each token that starts with "-", or with a "/" that does not name an existing path.
 * That token's word must be a case-insensitive leading part of "unregister".
 */
#include "app/commandline.h"

#include <cctype>
#include <filesystem>
#include <vector>

namespace {
// Runs of blanks or tabs never produce an empty token, so every token has a first character to
// test.
std::vector<std::string> blankSeparatedTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

// The option's word: the text after its "-" or "/" up to "=", "/" or the token's end.
std::string optionWord(const std::string& token)
{
    const auto end = token.find_first_of("=/", 1);
    // From "-UNREG=x" the word is "UNREG". From "-" alone the word is empty, which still counts as
    // a leading part.
    return token.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

bool isLeadingPartOfUnregister(const std::string& word)
{
    static const std::string unregister = "unregister";
    // A longer word such as "unregistered" fails here, before the loop could index past
    // "unregister".
    if (word.size() > unregister.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != unregister[i])
            return false;
    return true;
}
} // namespace

bool asksToUnregister(const std::string& commandLine)
{
    for (const std::string& token : blankSeparatedTokens(commandLine)) {
        const bool dashOption = token[0] == '-';
        std::error_code error;
        // A token such as "/tmp" that exists on disk is treated as a file argument, not an option.
        const bool slashOption = token[0] == '/' && !std::filesystem::exists(token, error);
        if ((dashOption || slashOption) && isLeadingPartOfUnregister(optionWord(token)))
            return true;
    }
    return false;
}
