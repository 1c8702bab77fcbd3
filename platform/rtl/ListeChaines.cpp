#include "platform/rtl/ListeChaines.h"

#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

KT_DEFINIR_CLASSE(TStringList, TObject)

TStringList::~TStringList() {
    if (OwnsObjects)
        for (TLigne& l : lignes_)
            FreeAndNil(l.Objet);
}

void TStringList::Verifier(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
}

const String& TStringList::Strings(int AIndex) const {
    Verifier(AIndex);
    return lignes_[static_cast<size_t>(AIndex)].Texte;
}

void TStringList::SetStrings(int AIndex, const String& AValeur) {
    Verifier(AIndex);
    lignes_[static_cast<size_t>(AIndex)].Texte = AValeur;
}

TObject* TStringList::Objects(int AIndex) const {
    Verifier(AIndex);
    return lignes_[static_cast<size_t>(AIndex)].Objet;
}

void TStringList::SetObjects(int AIndex, TObject* AObjet) {
    Verifier(AIndex);
    lignes_[static_cast<size_t>(AIndex)].Objet = AObjet;
}

int TStringList::AddObject(const String& ALigne, TObject* AObjet) {
    lignes_.push_back({ALigne, AObjet});
    return Count() - 1;
}

void TStringList::Insert(int AIndex, const String& ALigne) {
    if (AIndex < 0 || AIndex > Count())
        throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
    lignes_.insert(lignes_.begin() + AIndex, TLigne{ALigne, nullptr});
}

void TStringList::Delete(int AIndex) {
    Verifier(AIndex);
    TObject* objet = lignes_[static_cast<size_t>(AIndex)].Objet;
    lignes_.erase(lignes_.begin() + AIndex);
    if (OwnsObjects) FreeAndNil(objet);
}

void TStringList::Clear() {
    std::vector<TLigne> anciennes;
    anciennes.swap(lignes_);
    if (OwnsObjects)
        for (TLigne& l : anciennes)
            FreeAndNil(l.Objet);
}

int TStringList::IndexOf(const String& ALigne) const {
    for (size_t i = 0; i < lignes_.size(); ++i)
        if (plateforme::ComparerChainesLocaleSansCasse(lignes_[i].Texte, ALigne) == 0)
            return static_cast<int>(i);
    return -1;
}

String TStringList::Text() const {
    String r;
    for (const TLigne& l : lignes_)
        r += l.Texte + u"\r\n";
    return r;
}
