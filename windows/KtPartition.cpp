#include "windows/KtPartition.h"

#include "platform/system/InfosMachine.h"

bool TKtPartition::EstDisqueDistant(const String& APartionName) {
    if (APartionName.empty()) return false;
    String racine = APartionName;
    if (racine.back() == u'/') racine.pop_back();
    racine += u'/';
    return plateforme::GetDriveType(racine) != plateforme::DRIVE_FIXED;
}
