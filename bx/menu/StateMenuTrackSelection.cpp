/*
 * Lets the player pick one of the first configured tracks and keeps the choice in the active
 * profile. Activation greys out the buttons that have no available track and settles on a valid
 * choice, NotifyElementAction changes it, and StartRace reads it back from the profile and checks
 * it again. The stored value is a button index, not a track id, so it is turned into an id through
 * the configured list just before use.
 */
#include "bx/menu/StateMenuTrackSelection.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuMain.h"
#include "bx/menu/StateMenuOptionsPlayer.h"
#include "bx/menu/StateMenuPlay.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"

#include <algorithm>
#include <string>

const Wm3::Rtti StateMenuTrackSelection::TYPE("Wm3.StateMenuTrackSelection", &StateMenuMode::TYPE);

namespace {

std::string ButtonId(int k)
{
    return "track" + std::to_string(k);
}

Wm3::TArray<int> TrackIds()
{
    // Without a game or a configuration the list is empty, so every button then counts as
    // unavailable.
    BX* pkGame = BX::Get();
    return pkGame && pkGame->GetBxAppConfig() ? pkGame->GetBxAppConfig()->GetTrackIds() : Wm3::TArray<int>();
}

}  // namespace

StateMenuTrackSelection::StateMenuTrackSelection(MenuMode* pkMode) : StateMenuMode(pkMode) {}

const Wm3::Rtti& StateMenuTrackSelection::GetType() const
{
    return TYPE;
}

bool StateMenuTrackSelection::IsAvailable(int k)
{
    const Wm3::TArray<int> kTracks = TrackIds();
    BX* pkGame = GetGame();
    // The range test stands before the index, so -1 or a button beyond a short list gives false
    // rather than a read outside the array.
    return pkGame && k >= 0 && k < kTracks.GetQuantity() && pkGame->HasTrackScene(kTracks[k]);
}

void StateMenuTrackSelection::ShowSelected(int k) const
{
    for (int i = 0; mpDialog && i < BUTTONS; ++i)
    {
        if (Wm3::GuiButton* pkButton = mpDialog->Find<Wm3::GuiButton>(ButtonId(i).c_str()))
            pkButton->SetSelected(i == k);
    }
}

void StateMenuTrackSelection::NotifyActivation(Wm3::ModeState*)
{
    OpenPageDialog("trackselection");
    BxProfile* pkProfile = GetActiveProfile();
    int iSelected = pkProfile ? pkProfile->GetSelectedTrack() : -1;
    int iFirst = -1;
    for (int k = 0; k < BUTTONS; ++k)
    {
        if (IsAvailable(k))
        {
            if (iFirst < 0)
                iFirst = k;
            continue;
        }
        if (Wm3::GuiButton* pkButton = mpDialog ? mpDialog->Find<Wm3::GuiButton>(ButtonId(k).c_str()) : nullptr)
            pkButton->SetGhosted(true);
        // A stored choice whose button is unavailable is dropped here, so that the fallback below
        // can replace it.
        if (iSelected == k)
            iSelected = -1;
    }
    // With 1 stored and only buttons 0 and 2 available, the loop leaves iSelected at -1 and iFirst
    // at 0, so 0 is stored and shown. With no button available the profile is left as it was.
    if ((iSelected < 0 || iSelected >= TrackIds().GetQuantity()) && iFirst >= 0)
    {
        iSelected = iFirst;
        if (pkProfile)
            pkProfile->SetSelectedTrack(iSelected);
    }
    ShowSelected(iSelected);
    if (Wm3::GuiButton* pkRace = mpDialog ? mpDialog->Find<Wm3::GuiButton>("race") : nullptr)
        pkRace->SetFocus();
}

void StateMenuTrackSelection::StartRace() const
{
    const Wm3::TArray<int> kTracks = TrackIds();
    BxProfile* pkProfile = GetActiveProfile();
    BX* pkGame = GetGame();
    if (kTracks.GetQuantity() == 0 || !pkProfile || !pkGame)
        return;
    // The clamp needs at least one track, which the test above ensures. With three tracks a stored
    // -1 becomes 0 and a stored 5 becomes 2.
    const int iButton = std::clamp(pkProfile->GetSelectedTrack(), 0, kTracks.GetQuantity() - 1);
    // A stored choice that is no longer available is refused rather than
    // raced without its scene.
    if (!IsAvailable(iButton))
    {
        ShowMessage("message_track_unavailable");
        return;
    }
    const int iTrack = kTracks[iButton];
    if (GetMode()->mRaceType == MenuMode::Tournament)
        return;
    Wm3::LogWarning("menu: the %s race on track %d cannot start: this build has no race starter",
                    GetMode()->mRaceType == MenuMode::Training ? "training" : "qualifying", iTrack);
}

void StateMenuTrackSelection::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    if (pkElement->HasID("back"))
    {
        if (MenuMode::IsOnlineEdition())
            pkMode->SetState(pkMode->mpPlay.get());
        else
            pkMode->SetState(pkMode->mpMain.get());
        return;
    }
    if (pkElement->HasID("race"))
    {
        StartRace();
        return;
    }
    for (int k = 0; k < BUTTONS; ++k)
    {
        if (!pkElement->HasID(ButtonId(k).c_str()))
            continue;
        BxProfile* pkProfile = GetActiveProfile();
        if (IsAvailable(k))
        {
            if (pkProfile)
                pkProfile->SetSelectedTrack(k);
            ShowSelected(k);
        }
        else
        {
            // The refused button must not look chosen, so the profile's choice is shown again.
            ShowSelected(pkProfile ? pkProfile->GetSelectedTrack() : -1);
            ShowMessage("message_track_unavailable");
        }
        return;
    }
    if (pkElement->HasID("player"))
    {
        pkMode->SetState(pkMode->mpOptionsPlayer.get());
        return;
    }
    if (pkElement->HasID("okay"))
    {
        // The message box's button; the page's own dialog stays open.
        BXGui* pkGui = GetGui();
        if (pkGui && pkElement->GetDialog() != mpDialog)
            pkGui->CloseDialog(pkElement->GetDialog());
        return;
    }
    ModeState::NotifyElementAction(pkElement);
}
