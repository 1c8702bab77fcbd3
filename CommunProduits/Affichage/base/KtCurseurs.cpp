/*
 * A single list of number and name pairs is expanded twice: once to link each .cur file into the
 * program as a cursor resource, and once to build the constant table the functions read, so a row
 * added to the list reaches both. At start, InitialiserApplication hands the program's module to
 * ChargerCurseurs, which registers a deferred loader under each number; the screen object must
 * exist by then. NomCurseur and CurseursNommes read only the constant table and work without any
 * loading.
 */
#include "CommunProduits/Affichage/base/KtCurseurs.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RessourcesIncluses.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/Ecran.h"

// The rows of the table: number and resource name (the file resources/curseurs/<name>.cur).
#define KT_CURSEURS_NOMMES(X)                                                                      \
    X(1, "CurseurDoubleClic")                                                                      \
    X(2, "CurseurClicDroit")                                                                       \
    X(3, "CurseurFlecheAvecPoigneeVersLeBas")                                                      \
    X(4, "CurseurFlecheAvecPoigneeVersLeHaut")                                                     \
    X(5, "CurseurFlecheAvecPoigneeDoubleVerticale")                                                \
    X(6, "CurseurFlecheAvecPoigneeVersLaDroite")                                                   \
    X(7, "CurseurFlecheAvecPoigneeVersLaGauche")                                                   \
    X(8, "CurseurFlecheAvecPoigneeDoubleHorizontale")                                              \
    X(9, "CurseurAbsence")                                                                         \
    X(10, "CurseurRetard")                                                                         \
    X(11, "CurseurEclusion")                                                                       \
    X(12, "CurseurSensInterdit")                                                                   \
    X(13, "CurseurPinceau")                                                                        \
    X(14, "CurseurPinceauBleu")                                                                    \
    X(15, "CurseurPinceauMagenta")                                                                 \
    X(16, "CurseurPinceauViolet")                                                                  \
    X(17, "CurseurPinceauBleuClair")                                                               \
    X(18, "CurseurPinceauOrange")                                                                  \
    X(19, "CurseurPinceauRouge")                                                                   \
    X(20, "CurseurPinceauVert")                                                                    \
    X(21, "CurseurCliclong")                                                                       \
    X(22, "CurseurMainOuverte")                                                                    \
    X(23, "CurseurCreationCours")                                                                  \
    X(24, "CurseurInfirmerie")                                                                     \
    X(25, "CurseurClic")                                                                           \
    X(26, "CurseurPinceauGris")                                                                    \
    X(27, "CurseurAssistantActive")                                                                \
    X(28, "CurseurPeriodeCloturee")                                                                \
    X(29, "CurseurPinceauBlanc")                                                                   \
    X(30, "CurseurCtrl+Clic")                                                                      \
    X(31, "CurseurInclureDans")                                                                    \
    X(32, "CurseurDeplacerIci")                                                                    \
    X(33, "CurseurCalcul2")                                                                        \
    X(34, "CurseurDevoirCloture")                                                                  \
    X(35, "CurseurSilhouetteEleve")                                                                \
    X(36, "CurseurAppelVerrouille")                                                                \
    X(37, "CurseurSeuil")                                                                          \
    X(38, "CurseurActionImpossible")                                                               \
    X(39, "CurseurChangerGroupe")                                                                  \
    X(40, "CurseurChangerListe")                                                                   \
    X(41, "CurseurChangerOrdre")                                                                   \
    X(42, "CurseurSuppression")

// Each picture linked into the program as its cursor resource.
#define KT_INCLURE_CURSEUR(Numero, Nom)                                                            \
    KT_RESSOURCE_INCLUSE(curseur_##Numero, u"" Nom, RT_CURSOR, KT_DOSSIER_CURSEURS "/" Nom ".cur")
// Row 1 becomes curseur_1, the resource name u"CurseurDoubleClic" and the path ending in
// "/CurseurDoubleClic.cur". The number is pasted into an identifier, so it must stay a plain
// literal, and the name must match the file name exactly.
KT_CURSEURS_NOMMES(KT_INCLURE_CURSEUR)

namespace KtCurseurs {

// The %d receives the number that was asked for; NomCurseur is the user of this text here.
KT_CHAINE_RESSOURCE(RS_CurseurInconnu, u"Curseur inconnu : %d");

namespace {

// The empty u"" joined to the name turns the narrow literal into a UTF-16 one, which the const
// Char* field needs; row 2 gives {2, u"CurseurClicDroit"}.
#define KT_LIGNE_CURSEUR(Numero, Nom) {Numero, u"" Nom},
// Built at compile time in the order of the list, so no initialisation order has to be respected
// before reading it.
constexpr TCurseurNomme kCurseurs[] = {KT_CURSEURS_NOMMES(KT_LIGNE_CURSEUR)};

} // namespace

// The span looks straight at the constant table: nothing is copied, and it stays valid for the
// whole run.
std::span<const TCurseurNomme> CurseursNommes() {
    return kCurseurs;
}

// Compares numbers row by row instead of using the number as an index, so the list may gain gaps
// or change order without breaking the lookup. If a number were listed twice, the first row would
// win.
String NomCurseur(TCursor ANumero) {
    for (const TCurseurNomme& c : kCurseurs)
        if (c.Numero == ANumero) return c.Nom;
    // Reached by 0, negative numbers and those past the last row: 43 gives "Curseur inconnu : 43".
    // The 16-bit number is widened to the integer type passed to Format.
    throw EListError(Format(RS_CurseurInconnu, {int32_t(ANumero)}));
}

// Registers one loader per row, without touching the pictures themselves. The module must
// therefore stay loaded for as long as a cursor may still be asked for the first time.
void ChargerCurseurs(plateforme::THandleModule AModule) {
    // Without a screen there is no cursor table to fill. The call returns silently and nothing is
    // retried later, so it has to come after the screen's creation.
    if (!Screen) return;
    // Each decoded at its first use: decoding the whole table took a tenth of the start.
    for (const TCurseurNomme& c : kCurseurs)
        plateforme::DefinirCurseurDuNumeroDiffere(c.Numero, [AModule, nom = c.Nom] {
            // Runs after the loop has ended, which is why the module and the name pointer are
            // captured by value rather than through c. The pointer itself stays good because it
            // designates a string literal.
            return LoadCursor(AModule, std::u16string_view(nom));
        });
}

// The program's own module is the right one because the pictures are linked into it by the
// resource expansion above.
void InitialiserApplication() {
    ChargerCurseurs(plateforme::HandleProgramme());
}

} // namespace KtCurseurs
