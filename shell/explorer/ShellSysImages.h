#pragma once
// The shell's icons: TShellSysImages, the program-wide file-type icons kept
// by extension for lists of stored files, and TShellImges, the few fixed
// icons of the explorer tree (a closed and an open folder, a leaf).
//
// The "system image list" is the list of file-type icons the desktop gives
// for sample files: an extension's icon index is a position in it.

#include <QIcon>
#include <QList>
#include <QString>

class TShellSysImages {
public:
    struct TItem {
        QString Extension;   // with its leading "."
        int IconIndex = -1;
    };

    // The extensions of the text ("gif;.PNG"), each given a "." when it has
    // none, with the standard ones (".txt", ".eml", ".jpg", ".jpeg", "gif",
    // ".vcf", ".xml", ".doc", ".xls", ".odt", ".rtf", ".htm", ".html") added
    // unless present (ignoring case). A new extension gets a sample file
    // "File_Type_image_file<ext>" in SampleFolder(); then every item takes
    // the icon index of its sample file.
    void RegisterExtensions(const QString &Extensions);
    // The index of the file's icon in the small list (added when new); the
    // file need not exist: its name and contents decide its type.
    int IconIndexOfFile(const QString &FilePath);
    // The icon index of the registered extension (ignoring case); -1 when none.
    int IconIndexOf(const QString &Extension) const;
    const QList<TItem> &Items() const { return m_items; }
    // The small (16x16) icons by index; the large list holds the same icons.
    const QList<QIcon> &SmallList() const { return m_icons; }
    QIcon SmallIcon(int Index) const;
    // Where the sample files are kept: "img_ext" in the program's data folder.
    static QString SampleFolder();

private:
    int indexOfIcon(const QIcon &Icon);

    QList<TItem> m_items;
    QList<QIcon> m_icons;
};

class TShellImges {
public:
    // Keys of the explorer tree's icons.
    static constexpr int KeyFirst = 0;
    static constexpr int KeyClosedFolder = 3;
    static constexpr int KeyOpenFolder = 4;
    static constexpr int KeyLeaf = 20;
    static constexpr int KeyOther = 23;

    // The icons in their order: 0, 20, 23 of the desktop's standard icons,
    // then 4 (open folder), 3 (closed folder) and 20 (a text file).
    TShellImges();
    // The small icon of the last item with the key; the first item's when
    // no item has it.
    QIcon Lookup(int Key) const;
    int Count() const { return m_items.size(); }

private:
    struct TItem {
        int Key;
        QIcon Icon;
    };
    QList<TItem> m_items;
};

// The program's collections, made on first use (after the application object).
TShellSysImages &ShellSysImages();
TShellImges &ShellImges();
