#pragma once
// Scenario actions for adverts, until the start-up loader asks for them itself:
//   {"action": "start_adverts"}                       starts the advert SDK with the given consent
//   {"action": "load_adverts"}                        the banner (bottom, opaque white), the
//                                                     interstitial and the rewarded advert
//   {"action": "show_interstitial", "source": "ShowInter"}
//   {"action": "show_rewarded", "type": "Test"}
// Each needs the advert facade of the Game scene; results go to the timeline as kind "advert"
// ("interstitial_done" with its source, "rewarded_done" with its type and state).

namespace apps {

class ActionRegistry;

void RegisterAdvertActions(ActionRegistry& actions);

}  // namespace apps
