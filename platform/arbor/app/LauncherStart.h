#pragma once

namespace Wm3 {

class ArkApplication;
class ArkSystem;
class Command;

// Start-up step 6: the application's settings window (CreateLauncher),
// shown before the display is set up, when the start is windowed and a
// first start (no usable system configuration), or when the option
// "-settings 1" asks for it (on any start). Its result:
//   0 start: the start-up goes on with the choices stored;
//   1 quit, 2 help (this build has no help to show): a clean end, with a
//     shutdown request of exit code 0;
//   3 no window: logged; the start-up goes on with the stored choices.
// The system keeps the launcher afterwards, for its SetFullscreen; a
// windowed start makes one even when it is not shown.
void RunLauncher(ArkApplication& rkApplication, ArkSystem& rkSystem, Command& rkCommand, bool bWindowed);

}  // namespace Wm3
