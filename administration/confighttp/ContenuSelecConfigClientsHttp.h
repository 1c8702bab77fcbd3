#pragma once
// What the choice lists of the HTTP configuration share: one text a row, read again from the
// configuration at each fill so that the rows follow the edits, typed in the list's in-place
// editor (200 characters, trimmed, an empty value changes nothing), added on the new row and
// renamed on another, deleted one row at a time. A subclass names the configuration's
// operations on its list (TypeListeConfigClientsHttp): which rows it reads, which ones may
// change and how the configuration adds, renames and deletes them.

#include "lists/selection/ContenuSelec.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class IConfigClientsHttp;
class TControl;
class TKtSelec;
class TListeSelec;

extern const TChaineRessource RS_UrlInvalide_S; // ""%s" n'est pas une adresse bien formée."
extern const TChaineRessource RS_PasDeProxy;    // "(pas de serveur proxy)"

namespace ContenuSelecConfigClientsHttp {

// The in-place editor's limit.
constexpr int32_t LongueurMaxSaisie = 200;
// What stands for a password in what the dialogs show.
inline constexpr const Char* MasqueMotDePasse = u"****";

// AValeur as a dialog shows it: the password of a "user:password@" part before the host, with
// or without a scheme, replaced by the mask.
String MasquerMotDePasse(const String& AValeur);
// A text typed from a masked one: where it still holds the mask as the password of the same
// user, the password of AOrigine comes back.
String RestaurerMotDePasse(const String& ASaisie, const String& AOrigine);
// Two texts equal without regard to case, as the configuration compares them.
bool EgalSansCasse(const String& A, const String& B);
// The first of AValeurs equal to AValeur without regard to case; -1 when none is.
int32_t IndiceSansCasse(const std::vector<String>& AValeurs, const String& AValeur);
// A well-formed URL for the system's parser; else the message with the value (masked), false.
bool VerifierUrl(const String& AValeur);

// The list's captions of its new row handed to the grid, which paints its own.
void DonnerLibellesCreation(TListeSelec* AListe);
// The dialog centred on the form of AControle (the reference form without one) once it has
// taken its size: its own placement centres it before it grows to its list.
void CentrerSurFiche(TKtSelec* ASelec, TControl* AControle);

// Runs the dialog modally with the options every dialog of the configuration has (modal,
// staying when another window is activated, resizable); its modal result.
int32_t ExecuterDialogue(TKtSelec* ASelec, TContenuSelec* AContenu,
                         TypeOptionsListeSelec AOptionsListe);
// Frees the dialog, the provider detached from its list first, then the provider.
void LibererDialogue(TKtSelec* ASelec, TContenuSelec* AContenu);

// A dialog and its provider, freed together whatever happens while the dialog runs.
template <class S, class C>
struct TDialogue {
    S* Selec;
    C* Contenu;
    ~TDialogue() { LibererDialogue(Selec, Contenu); }
    int32_t Executer(TypeOptionsListeSelec AOptionsListe) {
        return ExecuterDialogue(Selec, Contenu, AOptionsListe);
    }
};

} // namespace ContenuSelecConfigClientsHttp

// The configuration's operations on one list of known values.
struct TypeListeConfigClientsHttp {
    std::vector<String> (IConfigClientsHttp::*Lire)();
    void (IConfigClientsHttp::*Ajouter)(const String&);
    void (IConfigClientsHttp::*Renommer)(const String&, const String&);
    void (IConfigClientsHttp::*Supprimer)(const std::vector<String>&);
    // Null: every row may change.
    bool (IConfigClientsHttp::*Modifiable)(const String&) = nullptr;
    // A value typed must be a well-formed URL (VerifierUrl).
    bool Urls = false;
};

class TContenuSelecConfigClientsHttp : public TContenuSelec {
    KT_CLASSE(TContenuSelecConfigClientsHttp, TContenuSelec)
public:
    TContenuSelecConfigClientsHttp(IConfigClientsHttp* AConfigHttp,
                                   const TypeListeConfigClientsHttp& AListe);
    ~TContenuSelecConfigClientsHttp() override;

    IConfigClientsHttp* ConfigHttp() const { return FConfigHttp.Get(); }
    // The rows as the last fill read them.
    const std::vector<String>& Valeurs() const { return FValeurs; }
    // The value of a row; empty outside the rows.
    String ValeurLigne(int32_t ALigne) const;

    // The rows read again; the kept choice follows its values, then the subclass's
    // (ChoixInitial).
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                 int32_t& ANombre, bool AConserver) override;
    // The row's value, its password masked.
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                int32_t& ALigne) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    // One row, that may be deleted; its shown text is the deletion's.
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes,
                              String& AMessage) override;
    // No question: the bin is the user's gesture.
    bool ConfirmerSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    void Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    // What the configuration refuses (a server name with "/"...) is told to the user, the list
    // left as it was; an abort stays silent and goes on.
    bool GererExceptionRequete(uint8_t AGenre, Exception& E) override;

protected:
    // The rows, in order: the list's.
    virtual std::vector<String> LireValeurs();
    // The rows chosen (or marked) at a fill; AChoix holds the kept ones when AConserver.
    virtual void ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches, bool AConserver);
    // AChoix becomes the one row of AValeur, or none.
    void ChoisirSeule(TypeLignesSelec& AChoix, const String& AValeur) const;
    // A row that cannot change is locked: neither edited nor deleted. As the list says.
    bool EstModifiable(int32_t ALigne);
    // Whether the typed value may be kept; it is refused with its message. As the list says.
    bool VerifierSaisie(const String& AValeur);
    // After an add or a rename, with the new value.
    virtual void ApresSaisie(const String& AValeur);
    // The in-place editor over the list's current cell, from ATexte: false when cancelled or
    // left empty, else ATexte trimmed.
    static bool Saisir(TListeSelec* AListe, String& ATexte);

    Ref<IConfigClientsHttp> FConfigHttp;
    TypeListeConfigClientsHttp FListe;
    std::vector<String> FValeurs;
};
