#pragma once
// The Windows-settings window of a server machine: the pages it may show and the parameters
// it opens with. The window itself runs elevated in a mode of its own; the console only asks
// for it.
//
// Stand-in until that window exists: OuvrirConfigAdminWindows keeps the last call for the
// tests and tells the user, through the message facade, "Cette action n'est pas réalisable
// pour le moment.".

#include "platform/rtl/Chaines.h"

#include <cstdint>

class ISessionsClientsHttp;
class TCustomForm;

enum TypeAffichageConfigAdminWindows : uint8_t { cawServeurHttp, cawServices };
// A set of pages, bit n = page n.
using TypeAffichagesConfigAdminWindows = uint8_t;
constexpr TypeAffichagesConfigAdminWindows BitAffichage(TypeAffichageConfigAdminWindows A) {
    return static_cast<TypeAffichagesConfigAdminWindows>(1u << A);
}

struct TypeParamConfigAdminWindows {
    String Titre;
    TypeAffichagesConfigAdminWindows Affichages = 0;
    String UrlAReserver;
    String FiltreReservations;
    String HotePourLiaisonSni;
    bool ChangerConfigHttpSysteme = false;
};

namespace FicheConfigAdminWindowsSkinnee {

// Opens the Windows-settings window over AOwner (ASessions may be null).
void OuvrirConfigAdminWindows(TCustomForm* AOwner, const TypeParamConfigAdminWindows& AParametres,
                              ISessionsClientsHttp* ASessions);

// The last call, for the tests.
struct TypeAppelConfigAdminWindows {
    TCustomForm* Proprietaire = nullptr;
    TypeParamConfigAdminWindows Parametres;
    ISessionsClientsHttp* Sessions = nullptr;
};
// Null before the first call and after OublierDernierAppel.
const TypeAppelConfigAdminWindows* DernierAppel();
void OublierDernierAppel();

} // namespace FicheConfigAdminWindowsSkinnee
