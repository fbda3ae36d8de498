// tarnik: the program body lives in the application shell.
#include "body/ProgramBody.h"

int main(int argc, char **argv) { return RunProgram(argc, argv); }
