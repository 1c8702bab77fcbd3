#include "windows/MessageProtectionPolicy.h"

#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosMachine.h"

#include <mutex>

KT_CHAINE_RESSOURCE(
    RS_ControleurLectureSeule,
    u"Ce poste est connecté au contrôleur de domaine Windows %s qui est en lecture seule.\r\n"
    u"Nous vous invitons à exécuter le fichier REG \"ProtectionPolicy\" en lien ci-dessous et "
    u"retenter l'opération :\r\n"
    u"<a href=\"%s/contenu/telechargement/R&amp;D/ProtectionPolicy.zip\">ProtectionPolicy.zip</a>");

namespace MessageProtectionPolicy {

namespace {

struct TReglages {
    std::mutex Verrou;
    String Adresse = u"https://www.vellary.fr";
};

TReglages& Reglages() {
    static TReglages reglages;
    return reglages;
}

} // namespace

String AdresseSite() {
    TReglages& r = Reglages();
    std::lock_guard verrou(r.Verrou);
    return r.Adresse;
}

void DefinirAdresseSite(const String& AAdresse) {
    TReglages& r = Reglages();
    std::lock_guard verrou(r.Verrou);
    r.Adresse = AAdresse;
}

String MessageControleurLectureSeule() {
    if (RestrictionsApiWindows::Restrictions().SansMasterkeyDPAPI) return String();
    plateforme::TInfosControleurDomaine controleur;
    if (!plateforme::ControleurDomaineMachine(plateforme::DS_BACKGROUND_ONLY, controleur))
        return String();
    if ((controleur.Drapeaux & plateforme::DS_WRITABLE_FLAG) != 0) return String();
    return u"\r\n" + Format(RS_ControleurLectureSeule, {controleur.Nom, AdresseSite()});
}

} // namespace MessageProtectionPolicy
