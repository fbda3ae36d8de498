#pragma once
// The map services of addresses, read from "Geowww.Ini" by the file's bare
// name at start and kept until the program ends.

void RegisterPartiesGeoModules();
