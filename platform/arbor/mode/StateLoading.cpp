/*
 * Runs loading as a small step machine driven by Update, over one list of files. AddLoaders fills
 * the list through AddLoader, LoadNextFile works through it in order, and the lookups search it by
 * path. An activation clears the list and raises a count, which lets Update notice that a handler
 * has entered the state again.
 */
#include "platform/arbor/mode/StateLoading.h"

#include "base/log/Log.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/Spatial.h"

namespace Wm3 {

const Rtti StateLoading::TYPE("Wm3.StateLoading", &ModeState::TYPE);

StateLoading::StateLoading(Mode* pkMode) : ModeState(pkMode), m_uiNextFile(0), m_eStep(STEP_ADD_LOADERS), m_uiActivations(0)
{
}

const Rtti& StateLoading::GetType() const
{
    return TYPE;
}

void StateLoading::NotifyActivation(ModeState*)
{
    m_kFiles.clear();
    m_uiNextFile = 0;
    m_eStep = STEP_ADD_LOADERS;
    ++m_uiActivations;
}

void StateLoading::Update(double)
{
    // The handlers may switch states, and may enter this state again, which
    // starts a new loading: the step of the old one is not set then.
    const unsigned int uiActivation = m_uiActivations;
    switch (m_eStep)
    {
    case STEP_ADD_LOADERS:
        // Set before the handler is called: if AddLoaders enters this state again, the activation
        // resets the step, and setting it afterwards would undo that.
        m_eStep = STEP_LOADING;
        if (!AddLoaders() && uiActivation == m_uiActivations)
        {
            m_eStep = STEP_STOPPED;
            LogWarning("%s: adding the loaders failed; loading stops", GetType().GetName());
        }
        break;
    case STEP_LOADING:
        // With three files queued, the first Update adds them, the next three load one each and
        // the fifth calls OnLoaded. With none queued, the second Update calls it.
        if (m_uiNextFile < m_kFiles.size())
        {
            LoadNextFile();
            break;
        }
        // Stands if OnLoaded answers false, so it is not called again on the next frame.
        m_eStep = STEP_STOPPED;
        if (OnLoaded() && uiActivation == m_uiActivations)
        {
            // Set before the call, so IsFinished is already true inside OnFinished, and a new
            // activation started there keeps its own step.
            m_eStep = STEP_FINISHED;
            OnFinished();
        }
        break;
    case STEP_FINISHED:
    case STEP_STOPPED:
        break;
    }
}

bool StateLoading::AddLoaders()
{
    return true;
}

bool StateLoading::OnLoaded()
{
    return true;
}

void StateLoading::OnFinished()
{
}

void StateLoading::AddLoader(const char* acPath)
{
    // Paths are compared as given, without adding the extension, so "scene/bike" and
    // "scene/bike.wmof" are queued as two files. Lookups must use the same spelling.
    if (!FindFile(acPath))
        m_kFiles.push_back({String(acPath), {}});
}

void StateLoading::LoadNextFile()
{
    // The index moves on before loading, so a file that fails is passed over, not tried again each
    // frame.
    LoadedFile& rkFile = m_kFiles[m_uiNextFile++];
    const ArkSystem* pkSystem = ArkSystem::mpSystem;
    if (!pkSystem)
    {
        LogError("no engine system to load %s from", static_cast<const char*>(rkFile.m_kPath));
        return;
    }
    Stream kStream;
    if (!LoadObjectFile(pkSystem->GetFileIO(), rkFile.m_kPath, kStream))
        return;
    for (int i = 0; i < kStream.GetObjectCount(); ++i)
        rkFile.m_kObjects.emplace_back(kStream.GetObjectAt(i));
}

const StateLoading::LoadedFile* StateLoading::FindFile(const char* acPath) const
{
    for (const LoadedFile& rkFile : m_kFiles)
    {
        if (rkFile.m_kPath == String(acPath))
            return &rkFile;
    }
    return nullptr;
}

Object* StateLoading::GetObject(const char* acPath, int i) const
{
    const LoadedFile* pkFile = FindFile(acPath);
    // The test for a negative i must precede the cast, which would turn it into a huge index.
    if (!pkFile || i < 0 || static_cast<size_t>(i) >= pkFile->m_kObjects.size())
        return nullptr;
    return pkFile->m_kObjects[static_cast<size_t>(i)];
}

Object* StateLoading::GetObject(const char* acPath, const TArray<String>& rkNames) const
{
    const LoadedFile* pkFile = FindFile(acPath);
    if (!pkFile || pkFile->m_kObjects.empty())
        return nullptr;
    if (rkNames.GetQuantity() == 0)
        return pkFile->m_kObjects.front();

    Object* pkFound = nullptr;
    for (const Pointer<Object>& rspkObject : pkFile->m_kObjects)
    {
        pkFound = rspkObject->GetObjectByName(rkNames[0]);
        if (pkFound)
            break;
    }
    // The search does not go back: if rkNames[1] is not found under the first match for
    // rkNames[0], the result is null even when a later top-level object holds both.
    for (int i = 1; pkFound && i < rkNames.GetQuantity(); ++i)
        pkFound = pkFound->GetObjectByName(rkNames[i]);
    return pkFound;
}

Spatial* StateLoading::GetSpatial(const char* acPath, const TArray<String>& rkNames) const
{
    return DynamicCast<Spatial>(GetObject(acPath, rkNames));
}

}  // namespace Wm3
