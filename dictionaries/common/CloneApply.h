#pragma once
// Applying the changes of a clone shell. A clone's client dataset holds a
// copy of its source's rows and has no provider of its own, so its pending
// changes are written through the provider of the source's dataset (which
// knows the statement's table and columns); after a complete apply the
// clone's log is merged and the source read again, so that it and every
// clone show the rows as the server has them.

class TClientDataSetBrowseShell;

// The errors of the apply (0 when nothing was pending); -1 when the clone
// has no source dataset with a provider.
int ApplyCloneChanges(TClientDataSetBrowseShell *clone, int maxErrors);
