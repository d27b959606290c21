#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "platform/arbor/mode/ModeState.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"

#include <vector>

namespace Wm3 {

class Spatial;

// A state that loads object files and then hands over. Each activation
// starts anew and runs three steps of its own across the frames that follow,
// one per Update:
// 1. AddLoaders, which queues files with AddLoader; false stops here;
// 2. one queued file per frame, through the engine's file access (a file
//    that cannot be loaded is logged and holds no objects; loading goes on);
// 3. once all are loaded, OnLoaded and, when it answers true, OnFinished
//    (which usually switches to the next state).
// The loaded objects stay available until the next activation.
class StateLoading : public ModeState
{
public:
    static const Rtti TYPE;

    explicit StateLoading(Mode* pkMode);

    const Rtti& GetType() const override;

    void Update(double dFrameTime) override;
    void NotifyActivation(ModeState* pkPrevious) override;

    // The three steps. The bases answer true and do nothing.
    virtual bool AddLoaders();
    virtual bool OnLoaded();
    virtual void OnFinished();

    // Queues an object path (GetObjectFileName); a path queued already is
    // not queued again.
    void AddLoader(const char* acPath);

    // The top-level object i of the file acPath was queued as, or null.
    Object* GetObject(const char* acPath, int i) const;

    // With an empty list, the file's first top-level object. Otherwise the
    // first object called rkNames[0] that a top-level object reaches, then
    // within it the first called rkNames[1], and so on. Null when a step
    // finds nothing or the file was not loaded.
    Object* GetObject(const char* acPath, const TArray<String>& rkNames) const;

    // GetObject's object when it is a spatial, else null.
    Spatial* GetSpatial(const char* acPath, const TArray<String>& rkNames) const;

    // True once OnFinished has run for this activation.
    bool IsFinished() const { return m_eStep == STEP_FINISHED; }

private:
    enum Step
    {
        STEP_ADD_LOADERS,
        STEP_LOADING,
        STEP_FINISHED,
        STEP_STOPPED
    };

    struct LoadedFile
    {
        String m_kPath;
        std::vector<Pointer<Object>> m_kObjects;
    };

    const LoadedFile* FindFile(const char* acPath) const;
    void LoadNextFile();

    std::vector<LoadedFile> m_kFiles;
    size_t m_uiNextFile;
    Step m_eStep;
    unsigned int m_uiActivations;
};

}  // namespace Wm3
