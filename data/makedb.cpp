// Builds a quote database from a quote text file with the program's own
// creation code: makedb <quote text file>. The database files are written
// beside the text file and bear its name. Used at build time for the sample.

#include "database/historicaldatabase.h"
#include "database/waitwin.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: makedb <quote text file>\n";
        return 2;
    }
    const std::string textFile = argv[1];
    const std::string stem = textFile.substr(0, textFile.rfind('.'));
    HistoricalDataBase database(stem + ".nxt");
    TWaitWin wait(nullptr, 1);
    wait.Create();
    if (!database.createFromText(textFile, &wait))
        return 1;
    database.writeSymbolFile();
    return 0;
}
