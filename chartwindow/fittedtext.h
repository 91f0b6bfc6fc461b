#pragma once
// A text shortened to a width by taking out its middle: its start and its
// end stay, so two long symbols that begin alike still read apart.

#include <functional>
#include <string>

// The text whole when widthOf says it fits in maxWidth; otherwise its first
// and last characters around an ellipsis, as many of each as fit (never a
// part of a character). Where not even the ellipsis fits, the ellipsis alone.
std::string elidedMiddle(const std::string& text, int maxWidth, const std::function<int(const std::string&)>& widthOf);
