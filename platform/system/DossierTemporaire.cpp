#include "platform/system/DossierTemporaire.h"

#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/InfosFichier.h"

#include <string>

namespace plateforme {

namespace {

String DossierTemporaireSysteme() {
    String chemin;
    if (!LireVariableEnvironnement(u"TMPDIR", chemin) || chemin.empty() || chemin[0] != u'/')
        chemin = u"/tmp";
    while (chemin.size() > 1 && chemin.back() == u'/')
        chemin.pop_back();
    return chemin;
}

} // namespace

String DossierTemporairePrive() {
    const uint32_t uid = UtilisateurCourant();
    const String base = DossierTemporaireSysteme();
    const String dossier =
        (base == u"/" ? String() : base) + u"/vellary-" + DeUtf8(std::to_string(uid));
    if (!CreerDossiersVerifies(dossier, kDroitsDossierProprietaire, kDroitsDossierSelonMasque))
        return String();
    TInfosFichier infos;
    if (!LireInfosFichier(dossier, infos, false)) return String();
    if (!infos.EstDossier || infos.Proprietaire != uid) {
        RefuserDossier(dossier, u"n'est pas un dossier du compte.");
        return String();
    }
    if ((infos.Droits & 07777) != kDroitsDossierProprietaire &&
        !FixerDroitsFichier(dossier, kDroitsDossierProprietaire))
        return String();
    return dossier + u"/";
}

} // namespace plateforme
