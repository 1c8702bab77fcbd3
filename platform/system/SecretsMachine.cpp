/*
 * Reads machine settings, each the first line of a file in the "parametres" folder under the
 * machine root, and refuses a file whose permission bits are wider than the caller's choice of
 * readers admits. A refusal comes back as false with a French sentence fit for display, while a
 * setting that is merely absent gives false with an empty reason. The strictest entry point checks
 * the file's owner first, then hands over to the ordinary reader. Number parsing is separate and
 * works on text already read.
 */
#include "platform/system/SecretsMachine.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Sddl.h"

#include <fstream>

namespace plateforme {

namespace {

constexpr uint32_t kLectureGroupe = 0040;

// Why the rights of the file forbid it as a setting; "" when they allow it.
String RaisonDroits(const String& AFichier, const TInfosFichier& AInfos,
                    TLecteursSecret ALecteurs) {
    uint32_t admis = 0;
    // Without the suite's group, GroupeSuite is the process's own group: shared with no one.
    if (ALecteurs == TLecteursSecret::GroupeSuite && GroupeSuiteExiste() &&
        AInfos.Groupe == GroupeSuite())
        admis = kLectureGroupe;
    // Only the group read bit can be excused, so with the suite's group 0640 passes, while 0660
    // leaves 0020 and is refused.
    if ((AInfos.Droits & kGroupeEtAutres & ~admis) == 0) return String();
    if (ALecteurs == TLecteursSecret::GroupeSuite)
        return u"Le réglage « " + AFichier +
               u" » est ignoré : il ne doit être lisible que par son propriétaire et le groupe "
               u"de la suite « " +
               NomGroupeSuite() + u" », et modifiable que par son propriétaire.";
    return u"Le réglage « " + AFichier +
           u" » est ignoré : il ne doit être lisible et modifiable que par son propriétaire.";
}

} // namespace

String FichierSecretMachine(const String& ANom) {
    return RacineMachine() + u"/parametres/" + ANom;
}

// The reason is dropped here, so a caller cannot tell a refused file from an absent one.
bool LireSecretMachine(const String& ANom, std::string& AValeur) {
    String raison;
    return LireSecretMachine(ANom, AValeur, TLecteursSecret::Proprietaire, raison);
}

bool LireSecretMachine(const String& ANom, std::string& AValeur, TLecteursSecret ALecteurs,
                       String& ARaison) {
    ARaison.clear();
    const String fichier = FichierSecretMachine(ANom);
    TInfosFichier infos;
    if (!LireInfosFichier(fichier, infos)) {
        const uint32_t code = GetLastError();
        // A missing file or folder means "not set", so the reason stays empty; other failures are
        // reported.
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND)
            ARaison = u"Le réglage « " + fichier + u" » est ignoré : " + SysErrorMessage(code);
        return false;
    }
    if (!infos.EstFichier) {
        ARaison = u"Le réglage « " + fichier + u" » est ignoré : ce n'est pas un fichier.";
        return false;
    }
    ARaison = RaisonDroits(fichier, infos, ALecteurs);
    if (!ARaison.empty()) return false;
    std::ifstream flux(EnUtf8(fichier), std::ios::binary);
    std::string ligne;
    if (!flux) {
        ARaison = u"Le réglage « " + fichier + u" » est ignoré : il ne peut pas être lu.";
        return false;
    }
    std::getline(flux, ligne);
    // The stream is binary and getline removes only the line feed, so "abc\r\n" arrives as "abc\r"
    // and becomes "abc". Other blanks are kept.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty()) {
        ARaison = u"Le réglage « " + fichier + u" » est ignoré : sa première ligne est vide.";
        return false;
    }
    // AValeur is written only here, so a caller's default survives every failure.
    AValeur = std::move(ligne);
    return true;
}

bool LireReglageMachineDeConfiance(const String& ANom, std::string& AValeur,
                                   TLecteursSecret ALecteurs, String& ARaison) {
    const String fichier = FichierSecretMachine(ANom);
    TInfosFichier infos;
    // Owner 0 is root. When the lookup itself fails, control falls through to LireSecretMachine,
    // which repeats it and sets the reason.
    if (LireInfosFichier(fichier, infos) && infos.Proprietaire != 0 &&
        infos.Proprietaire != UtilisateurCourant()) {
        ARaison = u"Le réglage « " + fichier +
                  u" » est ignoré : il appartient à un autre compte que root et celui de ce "
                  u"programme.";
        return false;
    }
    return LireSecretMachine(ANom, AValeur, ALecteurs, ARaison);
}

// Blanks are trimmed at both ends only; inner ones reach LireNaturel, as does an empty view when
// the text is all blanks.
bool LireNaturelSecret(std::string_view ATexte, uint64_t AMaximum, uint64_t& AValeur) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!ATexte.empty() && blanc(ATexte.front()))
        ATexte.remove_prefix(1);
    while (!ATexte.empty() && blanc(ATexte.back()))
        ATexte.remove_suffix(1);
    return LireNaturel(ATexte, {.ZeroX = true, .Maximum = AMaximum}, AValeur);
}

} // namespace plateforme
