// The map's full-screen panels: fleet information (mode 14), reorganisation (20), armament
// (21) and air-group information (22). Each panel sets the map mode back itself; the map closes
// it in the frame its mode is left.
#include "campaign/campaign_map_scene.h"

#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "state/map_state.h"

namespace {

template <class Panel>
void runPanel(Panel* panel, int32_t mode) {
    if (!panel) {
        mapMode = kModeFreeMap;
        return;
    }
    panel->update();
    if (mapMode != mode) panel->close();
}

template <class Panel>
bool drawIfThere(Panel* panel) {
    if (!panel) return false;
    panel->draw();
    return true;
}

}  // namespace

void CampaignMapScene::updatePanel(MapUpdate handler) {
    switch (handler) {
    case MapUpdate::FleetInfoPanel: runPanel(fleetInfoPanel.get(), kModeFleetInfo); break;
    case MapUpdate::ReorganizePanel: runPanel(airGroupReorganizePanel.get(), kModeReorganize); break;
    case MapUpdate::ArmamentPanel: runPanel(airGroupArmamentPanel.get(), kModeArmament); break;
    case MapUpdate::AirGroupInfoPanel: runPanel(airGroupInfoPanel.get(), kModeAirGroupInfo); break;
    default: break;
    }
}

bool CampaignMapScene::drawPanel(MapFullScreen window) {
    switch (window) {
    case MapFullScreen::FleetInfoPanel: return drawIfThere(fleetInfoPanel.get());
    case MapFullScreen::ReorganizePanel: return drawIfThere(airGroupReorganizePanel.get());
    case MapFullScreen::ArmamentPanel: return drawIfThere(airGroupArmamentPanel.get());
    case MapFullScreen::AirGroupInfoPanel: return drawIfThere(airGroupInfoPanel.get());
    default: return false;
    }
}
