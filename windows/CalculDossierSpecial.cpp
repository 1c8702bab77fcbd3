/*
 * Builds the path of an application's internal folder by flattening the executable's path into a
 * single folder name.
 */
#include "windows/CalculDossierSpecial.h"

#include "platform/system/ParametresProcessus.h"
#include "platform/system/RacineMachine.h"

namespace CalculDossierSpecial {

String DossierInterneApplication(const String& AExe) {
    String nom = AExe.empty() ? plateforme::ParamStr(0) : AExe;
    // The extension is the part after the last dot of the last component.
    const size_t barre = nom.find_last_of(u"/\\");
    const size_t point = nom.find_last_of(u'.');
    // "C:\Outils\app.exe" becomes "C#Outils#app". In "/opt/v1.2/outil" the last dot precedes the
    // last slash, so nothing is cut.
    if (point != String::npos && (barre == String::npos || point > barre)) nom.resize(point);
    String propre;
    propre.reserve(nom.size());
    for (Char c : nom) {
        if (c == u':') continue;
        propre.push_back(c == u'/' || c == u'\\' ? u'#' : c);
    }
    return plateforme::RacineMachine() + u"/KorvaTessaline/_Interne/Applications/" + propre + u"/";
}

} // namespace CalculDossierSpecial
