#pragma once
// A dataset column an edit-copy window shows: its field, caption and width.

struct TShownColumn {
    const char16_t *name, *label;
    int width;
};
