#pragma once
// Scenario actions for adverts, until the start-up loader asks for them itself:
//   {"action": "start_adverts"}                       starts the advert SDK with the given consent
//   {"action": "load_adverts"}                        the banner (bottom, opaque white), the
//                                                     interstitial and the rewarded advert
//   {"action": "show_interstitial", "source": "ShowInter"}
//   {"action": "show_rewarded", "type": "Test"}
//   {"action": "close_advert"}                        presses the close button of the full-screen
//                                                     advert that is up, as a person does in the
//                                                     desktop window (fails when none is up there);
//                                                     headless the stand-in closes it by itself
//                                                     and the action does nothing
// Each needs the advert facade of the Game scene; results go to the timeline as kind "advert"
// ("interstitial_done" with its source, "rewarded_done" with its type and state).

namespace sdk {
class AdStage;
}

namespace apps {

class ActionRegistry;

// `adverts` is the run's advert stand-in, when it has one.
void RegisterAdvertActions(ActionRegistry& actions, sdk::AdStage* adverts);

}  // namespace apps
