#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "core/IFileLocator.h"

// The list of animation files named by an animation file list ("animations.xml").
class CAnimationsFile
{
public:
    class CAnimationFile
    {
    public:
        explicit CAnimationFile(const char* path) : mPath(path) {}
        const char* GetPath() const { return mPath.GetText() != nullptr ? mPath.GetText() : ""; }

        CString mPath;
    };

    CAnimationsFile() = default;
    ~CAnimationsFile();
    CAnimationsFile(const CAnimationsFile&) = delete;
    CAnimationsFile& operator=(const CAnimationsFile&) = delete;

    // Takes ownership (null is ignored; deleted if it cannot be stored).
    void Add(CAnimationFile* file);
    void Clear();

    int GetNumFiles() const { return mFiles.GetSize(); }
    const CAnimationFile* GetFile(int index) const { return mFiles[index]; }

private:
    CVector<CAnimationFile*> mFiles;
};

// Reads an animation file list: root "AnimationFiles", children "AnimationFile" with "filename".
class CAnimationsFileLoader
{
public:
    // Appends the listed files, located through the locator when one is given and the file is found
    // (else as written), in document order. False, leaving the list unchanged, when the file is missing
    // or its root is another.
    static bool Load(CAnimationsFile& file, const char* path, IFileLocator* locator);
};
