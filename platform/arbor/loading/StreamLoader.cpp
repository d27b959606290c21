/*
 * Loads one object file, either inside the call or through a task manager, with ReadObjects doing
 * the reading in both cases. On the task path the worker fills buffers of its own and the
 * completion moves them into the loader, so the loader's fields need no lock.
 */
#include "platform/arbor/loading/StreamLoader.h"

#include "platform/arbor/loading/TaskManager.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/wm3/object/Stream.h"

namespace Wm3 {

StreamLoader::StreamLoader(const char* acPath) : m_kPath(acPath ? acPath : ""), m_bFinished(false), m_bSucceeded(false)
{
}

bool StreamLoader::ReadObjects(const FileIO& rkFiles, const String& rkPath, std::vector<Pointer<Object>>& rkObjects)
{
    Stream kStream;
    if (!LoadObjectFile(rkFiles, rkPath, kStream))
        return false;
    // The stream is local, so the list's Pointers are what hold the objects after the return.
    for (int i = 0; i < kStream.GetObjectCount(); ++i)
        rkObjects.emplace_back(kStream.GetObjectAt(i));
    return true;
}

std::shared_ptr<StreamLoader> StreamLoader::Load(const char* acPath, const FileIO& rkFiles, TaskManager* pkTasks)
{
    auto pkLoader = std::make_shared<StreamLoader>(acPath);
    if (!pkTasks)
    {
        pkLoader->m_bSucceeded = ReadObjects(rkFiles, pkLoader->m_kPath, pkLoader->m_kObjects);
        pkLoader->m_bFinished = true;
        return pkLoader;
    }
    // The worker fills its own list; the main thread takes it over.
    auto pkRead = std::make_shared<std::vector<Pointer<Object>>>();
    auto pbSucceeded = std::make_shared<bool>(false);
    // A copy, so that the worker does not touch the loader while the main thread may be using it.
    const String kPath = pkLoader->m_kPath;
    // The completion runs only after the work is marked done, so the two never use the buffers at
    // once. Its captured pkLoader keeps the loader alive if the caller drops it. A manager
    // destroyed first drops the completion, and the loader then never reports finished.
    pkTasks->Add([&rkFiles, kPath, pkRead, pbSucceeded] { *pbSucceeded = ReadObjects(rkFiles, kPath, *pkRead); },
                 [pkLoader, pkRead, pbSucceeded] {
                     pkLoader->m_kObjects = std::move(*pkRead);
                     pkLoader->m_bSucceeded = *pbSucceeded;
                     pkLoader->m_bFinished = true;
                 });
    return pkLoader;
}

Object* StreamLoader::GetObjectAt(int i) const
{
    return i >= 0 && i < GetObjectQuantity() ? static_cast<Object*>(m_kObjects[static_cast<size_t>(i)]) : nullptr;
}

}  // namespace Wm3
