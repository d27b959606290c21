/*
 * Connects the volume sliders of a dialog with the active profile. Created looks the sliders up
 * and fills them from the profile; from then on NotifyElementAction writes each slider's change
 * back to it. Only the global volume is also passed to the sound renderer here. A missing
 * application, profile, slider or renderer just skips the step that needs it.
 */
#include "bx/app/OptionsSoundMenu.h"

#include "bx/app/BX.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiSlider.h"
#include "sound/AudioHub/SoundRenderer.h"

namespace {

void SetRendererVolume(float fVolume)
{
    if (Sound::SoundRenderer* pkRenderer = Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetSoundRenderer()
                                                                     : nullptr)
        pkRenderer->SetGlobalVolume(fVolume);
}

void ShowVolume(Wm3::GuiSlider* pkSlider, double dVolume)
{
    if (pkSlider)
        pkSlider->SetValue(static_cast<float>(dVolume));
}

}  // namespace

OptionsSoundMenu::OptionsSoundMenu(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth,
                                   float fHeight)
    : Wm3::GuiDialog(pkSystem, acId, fX, fY, fWidth, fHeight),
      mpGlobal(nullptr),
      mpEngine(nullptr),
      mpEffects(nullptr),
      mpInterface(nullptr),
      mpMusic(nullptr)
{
}

OptionsSoundMenu::~OptionsSoundMenu() = default;

void OptionsSoundMenu::ShowVolumes()
{
    // The profile is fetched anew on each call rather than kept, so a change of active profile
    // cannot leave an old pointer here.
    const BxProfile* pkProfile = BX::Get() ? BX::Get()->GetActiveProfile() : nullptr;
    if (!pkProfile)
        return;
    ShowVolume(mpGlobal, pkProfile->GetGlobalVolume());
    ShowVolume(mpEngine, pkProfile->GetEngineVolume());
    ShowVolume(mpEffects, pkProfile->GetEffectsVolume());
    ShowVolume(mpInterface, pkProfile->GetInterfaceVolume());
    ShowVolume(mpMusic, pkProfile->GetMusicVolume());
}

void OptionsSoundMenu::Created()
{
    // The lookups must come before ShowVolumes, which skips sliders that are still null.
    mpGlobal = Find<Wm3::GuiSlider>("global");
    mpEngine = Find<Wm3::GuiSlider>("engine");
    mpEffects = Find<Wm3::GuiSlider>("effects");
    mpInterface = Find<Wm3::GuiSlider>("interface");
    mpMusic = Find<Wm3::GuiSlider>("music");
    ShowVolumes();
    if (mpGlobal)
        mpGlobal->SetFocus();
}

void OptionsSoundMenu::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    BxProfile* pkProfile = BX::Get() ? BX::Get()->GetActiveProfile() : nullptr;
    if (pkProfile && pkElement)
    {
        // The type is checked before the cast, so an element that has a slider's id but is no
        // slider changes no volume. The 0.0 below is never stored, since every branch that uses it
        // requires the slider.
        const Wm3::GuiSlider* pkSlider =
            pkElement->IsDerived(Wm3::GuiSlider::TYPE) ? static_cast<Wm3::GuiSlider*>(pkElement) : nullptr;
        const double dValue = pkSlider ? pkSlider->GetValue() : 0.0;
        if (pkSlider && pkElement->HasID("global"))
        {
            pkProfile->SetGlobalVolume(dValue);
            SetRendererVolume(pkSlider->GetValue());
        }
        else if (pkSlider && pkElement->HasID("engine"))
            pkProfile->SetEngineVolume(dValue);
        else if (pkSlider && pkElement->HasID("effects"))
            pkProfile->SetEffectsVolume(dValue);
        else if (pkSlider && pkElement->HasID("interface"))
            pkProfile->SetInterfaceVolume(dValue);
        else if (pkSlider && pkElement->HasID("music"))
            pkProfile->SetMusicVolume(dValue);
        else if (pkElement->HasID("reset"))
        {
            // The order matters: the profile takes its defaults, the sliders are refreshed from
            // it, and the renderer then gets the value the global slider shows. Without a global
            // slider the renderer keeps its volume.
            pkProfile->ResetVolumes();
            ShowVolumes();
            if (mpGlobal)
                SetRendererVolume(mpGlobal->GetValue());
        }
    }
    Wm3::GuiDialog::NotifyElementAction(pkElement);
}
