#pragma once
// The control files' and official forms' entries of the main window: node
// 44019 "Jednolite pliki kontrolne" runs the control files' dialogue (the
// dispatcher checks "JPK|Execute" first), and the views open in the
// verification window. Registered by the tax places' module while it lives.

void RegisterJpkPlaces();
void ReleaseJpkPlaces();
