#pragma once
// The printing area at the program's start: the browse-content report of
// grids goes through the report engine, grids export through the dataset
// export (TDIDBExport), the report presenters (NewPresentRep) and the
// counterparty register's presenter (KontrahPresenter) are made here. The
// program calls it before its body runs.

void RegisterPrintingModules();
