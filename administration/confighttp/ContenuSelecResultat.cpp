/*
 * Shows the results of the configuration tests in an editable list of test addresses and, with
 * Shift and Ctrl held, opens the traces of a result. The first column comes from the base list;
 * the others go through ResultatLigne, which finds the result by the row's address in the results
 * given at construction. AfficherResultats builds the dialog, runs it, and reports whether the
 * user asked for a better configuration.
 */
#include "administration/confighttp/ContenuSelecResultat.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "administration/confighttp/KtSelecAvecMeilleureConfiguration.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "http/client/I_ConfigClientsHttp.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/InfoColonneListeSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/DossierTemporaire.h"
#include "platform/system/Processus.h"

KT_DEFINIR_CLASSE(TContenuSelecResultat, TContenuSelecConfigClientsHttp)

KT_CHAINE_RESSOURCE(RS_AjouterUrlTest, u"Ajouter une adresse de test");

namespace {

KT_CHAINE_RESSOURCE(RS_BoutonChercherMeilleureConf, u"Chercher une meilleure configuration");

// The pictures of the states, in the order of TypeEtatTestConfigClientsHttp.
constexpr const Char* kImagesEtats[] = {u"CocheCroixRouge", u"VerrouJaune", u"CocheGrise",
                                        u"CocheVerte"};

const TypeListeConfigClientsHttp KUrlsTest{
    &IConfigClientsHttp::GetTabUrlTest,     &IConfigClientsHttp::AjouterUrlTest,
    &IConfigClientsHttp::RenommerUrlTest,   &IConfigClientsHttp::SupprimerTabUrlTest,
    &IConfigClientsHttp::UrlTestModifiable, true};

} // namespace

using namespace ContenuSelecConfigClientsHttp;

TContenuSelecResultat::TContenuSelecResultat(
    IConfigClientsHttp* AConfigHttp, const TypeTabResultatsTestsConfigClientsHttp& AResultats)
    : TContenuSelecConfigClientsHttp(AConfigHttp, KUrlsTest),
      FResultats(Type_ResultatTestConfigClientsHttp::DupliquerTabResultatsTests(AResultats)),
      FTitresColonnes{
          String(RS_DescUrlTestConfigClientsHttp), String(RS_DescEtatTestConfigClientsHttp),
          String(RS_DescInfoComplTestConfigClientsHttp), String(RS_DescProxyTestConfigClientsHttp)},
      FTextesEtats(Type_ResultatTestConfigClientsHttp::TextesEtatsTest()) {}

TContenuSelecResultat::~TContenuSelecResultat() = default;

// The row's number serves only to read its address from FValeurs; the result is then looked up by
// that address. Rows can thus be added or renamed without shifting the results, and an address
// that was not tested finds none.
bool TContenuSelecResultat::ResultatLigne(int32_t ALigne,
                                          TypeResultatTestConfigClientsHttp& AResultat) const {
    // The negative row is refused before the cast to size_t, and AResultat is left untouched.
    if (ALigne < 0 || size_t(ALigne) >= FValeurs.size()) return false;
    return Type_ResultatTestConfigClientsHttp::TryGetResultatTest(
        FResultats, FValeurs[size_t(ALigne)], AResultat);
}

String TContenuSelecResultat::GetTexteCellule(TListeSelec* AListe, int32_t AColonne,
                                              int32_t ALigne) {
    if (AColonne == 0) return TContenuSelecConfigClientsHttp::GetTexteCellule(AListe, 0, ALigne);
    TypeResultatTestConfigClientsHttp r;
    // A row without a result, such as an address just typed, has blank cells beyond the first
    // column.
    if (!ResultatLigne(ALigne, r)) return String();
    switch (AColonne) {
    case 1:
        // The state indexes the table of texts, so a value beyond its end gives an empty cell
        // rather than a read outside it.
        return size_t(r.Etat) < FTextesEtats.size() ? FTextesEtats[size_t(r.Etat)] : String();
    case 2:
        return r.InfoCompl;
    case 3:
        // A proxy may carry credentials, so its text goes through the password mask before it is
        // shown.
        return MasquerMotDePasse(r.Proxy);
    default:
        return String();
    }
}

TGraphic* TContenuSelecResultat::GetImageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                                 TypeOptionsAffichageImageCellule& AOptions) {
    TypeResultatTestConfigClientsHttp r;
    // Only the state column has a picture. The size test protects the index into kImagesEtats,
    // whose order must follow the enumeration.
    if (AColonne != 1 || !ResultatLigne(ALigne, r) || size_t(r.Etat) >= std::size(kImagesEtats))
        return nullptr;
    // Without a registered image cache the cell keeps its text alone.
    if (!TSingletonDictionnaireExtensions::Connait(GuidDeTypeInterface<IGestionCacheImages>()))
        return nullptr;
    // The state's picture before its text, which the narrow column would otherwise cut.
    AOptions.HAlign = taLeftJustify;
    return I_GestionCacheImages::ImageDuCache(kImagesEtats[r.Etat]);
}

String TContenuSelecResultat::GetTexteTitre(TListeSelec*, int32_t AColonne, TypeLigneTitre) {
    if (AColonne < 0 || size_t(AColonne) >= FTitresColonnes.size()) return String();
    return FTitresColonnes[size_t(AColonne)];
}

bool TContenuSelecResultat::EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    // Unlocking the row does not let it be edited: Editer refuses under the same key test, unless
    // a new row is being created.
    if (KtControlsUtils::ShiftEtCtrlSeuls()) return false;
    return TContenuSelecConfigClientsHttp::EstLectureSeule(AListe, AColonne, ALigne);
}

bool TContenuSelecResultat::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode,
                                   int32_t AColonne, int32_t& ALigne) {
    // Shift and Ctrl held, a double click asks for the traces (SurClicCellule), never an edit.
    if (AMode != cEditSelecNouveau && KtControlsUtils::ShiftEtCtrlSeuls()) return false;
    // Creating a row comes through here even with Shift and Ctrl held.
    return TContenuSelecConfigClientsHttp::Editer(AListe, AMode, AColonne, ALigne);
}

void TContenuSelecResultat::SurClicCellule(TListeSelec*, int32_t ALigne, int32_t,
                                           TShiftState AShift, const TPoint&) {
    // The grid starts no edit while a modifier is held: the double click is caught here.
    if (!AShift.Contient(ssDouble) || !AShift.Contient(ssShift) || !AShift.Contient(ssCtrl) ||
        AShift.Contient(ssAlt))
        return;
    TypeResultatTestConfigClientsHttp r;
    // A row with no result, or whose result holds no traces, ignores the double click.
    if (ResultatLigne(ALigne, r) && !r.TracesAutoProxy.empty()) OuvrirTraces(r.TracesAutoProxy);
}

String TContenuSelecResultat::OuvrirTraces(const String& ATraces) {
    // A file of its own in the account's private folder, and only that file opened: a fixed
    // name in a shared folder could be a link planted by another account.
    const std::string octets = "\xEF\xBB\xBF" + plateforme::EnUtf8(ATraces);
    // The byte-order mark put before the text lets an editor recognise UTF-8, which matters for
    // accented letters.
    const String chemin =
        plateforme::EcrireFichierTemporairePrive(u"TracesAutoProxy-", u".log", octets);
    // An empty path is the sign of failure; the error message is read at once, before another
    // system call can replace it.
    if (chemin.empty()) {
        // Nothing to open: the user learns why instead of seeing nothing happen.
        I_MessageSimple::MessageInformation(plateforme::MessageDerniereErreur(), String());
        return chemin;
    }
    plateforme::OuvrirAvecBureau(chemin);
    return chemin;
}

bool TContenuSelecResultat::Valider(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) {
    // Edits of the addresses do not wait for this call, so accepting the dialog has nothing left
    // to write.
    return true;
}

bool TContenuSelecResultat::AfficherResultats(
    TControl* AControle, IConfigClientsHttp* AConfigHttp, const String& ATitre,
    const TypeTabResultatsTestsConfigClientsHttp& AResultats,
    TypeOptionsAfficherResultats AOptions) {
    // The dialog and its content live in d until the function returns, which keeps selec valid for
    // the button's handler and for the final read of the flag.
    ContenuSelecConfigClientsHttp::TDialogue<TKtSelecAvecMeilleureConfiguration,
                                             TContenuSelecResultat>
        d{Creer<TKtSelecAvecMeilleureConfiguration>(ATitre, TRect{}),
          Creer<TContenuSelecResultat>(AConfigHttp, AResultats)};
    TKtSelecAvecMeilleureConfiguration* const selec = d.Selec;
    // Centred on the window that asked, not beside the control.
    CentrerSurFiche(selec, AControle);
    TListeSelec* liste = selec->Liste();
    liste->SetNombreLignesTitre(1);
    // The widths go with the columns by position: 300 + 70 + 130 = 500 without the proxy, 700 with
    // its 200. Leaving out column 3 is enough to hide the proxy.
    if (AOptions.Contient(oarAvecProxyUtilise))
        liste->DefinirColonnes({0, 1, 2, 3}, {300, 70, 130, 200}, {}, {});
    else
        liste->DefinirColonnes({0, 1, 2}, {300, 70, 130}, {}, {});
    liste->DefinirColonnesEditables({0}, {0});
    liste->SetAvecBoutonExportCSV(true);
    liste->LibelleCreationCourt = RS_AjouterUrlTest;
    liste->LibelleCreationLong = RS_AjouterUrlTest;
    DonnerLibellesCreation(liste);
    // The button raises the flag, then closes the dialog with the valid result. Any other way of
    // closing leaves the flag as it was, so the caller can tell the two apart.
    if (AOptions.Contient(oarAvecChercherMeilleureConfig))
        selec->DefinirBoutonCustom(RS_BoutonChercherMeilleureConf, [selec](const TRect&) {
            selec->FChercherMeilleureConfig = true;
            selec->FermerAvecResultat(KtSelec::ResultatValide);
            return cActionNeutre;
        });
    d.Executer({cSelecAvecLigneNouveau, cSelecEditableDoubleClic, cSelecEditionPure,
                cSelecSupprPoubelle, cSelecSupprAvecInfoFantome, cSelecSansBoutonRecherche});
    // The flag is read while d still holds the dialog.
    return selec->FChercherMeilleureConfig;
}
