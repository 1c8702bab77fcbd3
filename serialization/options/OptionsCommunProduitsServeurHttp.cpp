#include "serialization/options/OptionsCommunProduitsServeurHttp.h"

TypeOptionsCommunProduitsServeurHttp OptionsCommunProduitsServeurHttpCourantes;

const TypeOptionsCommunProduitsServeurHttp& DefautOptionsCommunProduitsServeurHttp() {
    // Built on first use; every field not set here is false or 0.
    static const TypeOptionsCommunProduitsServeurHttp defaut = [] {
        TypeOptionsCommunProduitsServeurHttp d{};
        d.ActiverControleNavigateur = true;
        d.ActiverExportIcalSalles = true;
        d.TelechargementClientPreconfigure.Url =
            u"https://telechargement.test.vellary.example/simulation";
        d.QRCode_AgeMinimumDonneesEmailCodePin = 2880;
        return d;
    }();
    return defaut;
}

namespace OptionsCommunProduitsServeurHttp {

void Initialiser() {
    OptionsCommunProduitsServeurHttpCourantes = DefautOptionsCommunProduitsServeurHttp();
}

void Finaliser() {
    OptionsCommunProduitsServeurHttpCourantes = {};
}

} // namespace OptionsCommunProduitsServeurHttp
