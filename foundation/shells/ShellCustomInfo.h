#pragma once
// IShellCustomInfo: what a grid asks of the shell behind it about custom
// rows, captions and columns. The client-dataset browse shell answers it
// with its own virtual operations of the same names, so a shell that
// overrides those answers the grid too; the neutral answers are -1, an empty
// text and nothing.

#include <QString>

class IShellCustomInfo {
public:
    virtual ~IShellCustomInfo() = default;
    virtual int GetCustomRowIndex() = 0;
    virtual QString GetCustomCaption() = 0;
    virtual int GetCustomColumnIndex() = 0;
    virtual void CustomNotify() = 0;
};
