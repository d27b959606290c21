#pragma once

#include <memory>
#include <vector>

#include "base/core/String.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

class TaskManager;

// One object file (ObjectFile.h) being loaded: at once, or as a task of a
// task manager (the file read and its stream decoded on the worker, the
// objects handed over on the main thread when the task completes). Until
// LoadingFinished the loader holds no objects; a file that cannot be loaded
// finishes with none (logged).
class StreamLoader
{
public:
    // Starts loading acPath through rkFiles, which must outlive the loading:
    // at once without a task manager, else on its worker.
    static std::shared_ptr<StreamLoader> Load(const char* acPath, const FileIO& rkFiles,
                                              TaskManager* pkTasks = nullptr);

    const String& GetPath() const { return m_kPath; }
    // Main thread: the loading is over (the objects, if any, are here).
    bool LoadingFinished() const { return m_bFinished; }
    // False when the file could not be read or its stream was refused.
    bool Succeeded() const { return m_bSucceeded; }

    int GetObjectQuantity() const { return static_cast<int>(m_kObjects.size()); }
    // The top-level object i in file order, or null.
    Object* GetObjectAt(int i) const;

    explicit StreamLoader(const char* acPath);

private:
    // Reads and decodes the file into rkObjects; false, logged, on failure.
    static bool ReadObjects(const FileIO& rkFiles, const String& rkPath, std::vector<Pointer<Object>>& rkObjects);

    String m_kPath;
    std::vector<Pointer<Object>> m_kObjects;
    bool m_bFinished;
    bool m_bSucceeded;
};

}  // namespace Wm3
