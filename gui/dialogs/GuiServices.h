#pragma once
// The start and the end of the window framework's services: the screen
// service, the wait cursor, the window list and the application-support object, and the
// program's identity texts (its title and the version-date text). The
// program calls InitGuiServices once its QApplication exists and
// DoneGuiServices before it ends; tests install their own services instead.

class TWndList;

void InitGuiServices();
void DoneGuiServices();
// The window list; nullptr outside InitGuiServices ... DoneGuiServices.
TWndList *WindowList();
