/*
 * Program entry: hands the arguments to runKestrova and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char** argv)
{
    return runKestrova(argc, argv);
}
