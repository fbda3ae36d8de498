#pragma once
// The printing area at the program's start: the browse-content report of
// grids goes through the report engine, grids export through the dataset
// export (TDIDBExport), and the report presenters (NewPresentRep) are made
// here. The program calls it before its body runs.

void RegisterPrintingModules();
