#include "serialization/options/OptionsCommunProduitsFichiersInternet.h"

TypeOptionsCommunProduitsFichiersInternet OptionsCommunProduitsFichiersInternetCourantes;

const TypeOptionsCommunProduitsFichiersInternet& DefautOptionsCommunProduitsFichiersInternet() {
    // Built on first use; every field not set here is false or empty.
    static const TypeOptionsCommunProduitsFichiersInternet defaut = [] {
        TypeOptionsCommunProduitsFichiersInternet d{};
        d.DureeVieMaxPolling = 120;
        d.ActiverRegroupementJS = true;
        d.ActiverRegroupementCss = true;
        d.ActiverLectureRessource = true;
        d.TelechargementRessources.RepertoireImagesServeurLocal = u"images";
        return d;
    }();
    return defaut;
}

namespace OptionsCommunProduitsFichiersInternet {

void Initialiser() {
    OptionsCommunProduitsFichiersInternetCourantes = DefautOptionsCommunProduitsFichiersInternet();
}

void Finaliser() {
    OptionsCommunProduitsFichiersInternetCourantes = {};
}

} // namespace OptionsCommunProduitsFichiersInternet
