#include "platform/system/DossierTemporaire.h"

#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/InfosFichier.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// Only letters, digits, "-" and "_" (and dots in a suffix) reach a file name.
std::string PartieNomSure(const String& ATexte, bool AAvecPoints) {
    std::string r;
    for (const char16_t c : ATexte) {
        const bool garde = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' ||
                           (AAvecPoints && c == u'.');
        r += garde ? char(c) : '_';
    }
    return r;
}

// The system's temporary folder takes the account's folder: its ancestors as checked paths,
// itself a folder (not a link) of this account or root, and sticky when everyone writes into
// it, as /tmp is: there nobody may rename or remove the account's folder.
bool BaseSure(const String& ABase) {
    if (ABase != u"/") {
        const size_t barre = ABase.rfind(u'/');
        if (!VerifierDossiers(barre == 0 ? String(u"/") : ABase.substr(0, barre))) return false;
    }
    TInfosFichier infos;
    if (!LireInfosFichier(ABase, infos, false)) return false;
    if (infos.EstLien || !infos.EstDossier) return RefuserDossier(ABase, u"n'est pas un dossier.");
    if (infos.Proprietaire != UtilisateurCourant() && infos.Proprietaire != 0)
        return RefuserDossier(ABase, u"appartient à un autre compte.");
    if ((infos.Droits & S_IWOTH) != 0 && (infos.Droits & S_ISVTX) == 0)
        return RefuserDossier(ABase, u"est modifiable par tous les comptes.");
    return true;
}

bool EcrireTout(int AFd, const std::string& AOctets) {
    size_t fait = 0;
    while (fait < AOctets.size()) {
        const ssize_t n = ::write(AFd, AOctets.data() + fait, AOctets.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        fait += size_t(n);
    }
    return true;
}

} // namespace

String EcrireFichierTemporairePrive(const String& APrefixe, const String& ASuffixe,
                                    const std::string& AOctets) {
    const String dossier = DossierTemporairePrive();
    if (dossier.empty()) return String();
    const std::string fin = PartieNomSure(ASuffixe, true);
    std::string modele = EnUtf8(dossier) + PartieNomSure(APrefixe, false) + "XXXXXX" + fin;
    const int fd = ::mkostemps(modele.data(), int(fin.size()), O_CLOEXEC);
    if (fd < 0) {
        MemoriserErrno();
        return String();
    }
    // mkstemps makes it 0600 already; said again whatever the library does.
    bool ecrit = ::fchmod(fd, 0600) == 0 && EcrireTout(fd, AOctets) && ::fsync(fd) == 0;
    int numero = errno;
    if (::close(fd) != 0 && ecrit) {
        ecrit = false;
        numero = errno;
    }
    if (!ecrit) {
        ::unlink(modele.c_str());
        errno = numero;
        MemoriserErrno();
        return String();
    }
    return DeUtf8(modele);
}

String DossierTemporairePrive() {
    const uint32_t uid = UtilisateurCourant();
    const String base = DossierTemporaireSysteme();
    const String dossier =
        (base == u"/" ? String() : base) + u"/vellary-" + DeUtf8(std::to_string(uid));
    if (!BaseSure(base)) return String();
    // mkdir never reuses nor follows what another account put at the name; what stands there
    // is checked below either way.
    if (::mkdir(EnUtf8(dossier).c_str(), kDroitsDossierProprietaire) != 0 && errno != EEXIST) {
        MemoriserErrno();
        return String();
    }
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
