#include "communication/SerialisateurParametre.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TConteneurParametre, TObject)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametre, TObjetSerialisable, IFSPourTrace,
                              ISerialisateurParametre)

// --- TConteneurParametre ----------------------------------------------------------------------

TConteneurParametre::TConteneurParametre(const String& ANom, void* AAdresseValeur)
    : FNom(&ANom), FAdresseValeur(AAdresseValeur) {}

void TConteneurParametre::CouplerAvec(TConteneurParametre* AConteneur) {
    FConteneursCouples.push_back(AConteneur);
}

TConteneurParametre* TConteneurParametre::GetSousConteneurs(int32_t AIndice) const {
    if (AIndice < 0 || AIndice >= GetNombreSousConteneurs()) plateforme::LeverErreurEtendue();
    TConteneurParametre*& sous = FNombreSousConteneurs <= KSousConteneursEnLigne
                                     ? FSousConteneursEnLigne[AIndice]
                                     : FSousConteneursAutres[static_cast<size_t>(AIndice)];
    if (sous == nullptr && FCreateurSousConteneurs != nullptr)
        sous = FCreateurSousConteneurs->CreerSousConteneur(AIndice);
    return sous;
}

TConteneurParametre* TConteneurParametre::SousConteneurFait(int32_t AIndice) const {
    if (AIndice < 0 || AIndice >= GetNombreSousConteneurs()) plateforme::LeverErreurEtendue();
    return FNombreSousConteneurs <= KSousConteneursEnLigne
               ? FSousConteneursEnLigne[AIndice]
               : FSousConteneursAutres[static_cast<size_t>(AIndice)];
}

void TConteneurParametre::DifererSousConteneurs(int32_t ANombre,
                                                ICreateurSousConteneurs* ACreateur) {
    SetNombreSousConteneurs(ANombre);
    FCreateurSousConteneurs = ACreateur;
}

void TConteneurParametre::SetSousConteneurs(int32_t AIndice, TConteneurParametre* AConteneur) {
    if (AIndice < 0 || AIndice >= GetNombreSousConteneurs()) plateforme::LeverErreurEtendue();
    if (FNombreSousConteneurs <= KSousConteneursEnLigne)
        FSousConteneursEnLigne[AIndice] = AConteneur;
    else
        FSousConteneursAutres[static_cast<size_t>(AIndice)] = AConteneur;
}

void TConteneurParametre::SetNombreSousConteneurs(int32_t ANombre) {
    if (ANombre < 0) plateforme::LeverErreurEtendue();
    const int32_t ancien = FNombreSousConteneurs;
    if (ANombre <= KSousConteneursEnLigne) {
        if (ancien > KSousConteneursEnLigne) {
            std::copy(FSousConteneursAutres.begin(), FSousConteneursAutres.begin() + ANombre,
                      FSousConteneursEnLigne);
            FSousConteneursAutres.clear();
        }
        for (int32_t i = ancien; i < ANombre; ++i)
            FSousConteneursEnLigne[i] = nullptr;
    } else {
        if (ancien <= KSousConteneursEnLigne)
            FSousConteneursAutres.assign(FSousConteneursEnLigne, FSousConteneursEnLigne + ancien);
        FSousConteneursAutres.resize(static_cast<size_t>(ANombre), nullptr);
    }
    FNombreSousConteneurs = ANombre;
}

TConteneurParametre* TConteneurParametre::GetConteneurCouple(int32_t AIndice) const {
    if (AIndice < 0 || AIndice >= GetNombreConteneursCouples()) plateforme::LeverErreurEtendue();
    return FConteneursCouples[static_cast<size_t>(AIndice)];
}

// --- TSerialisateurParametre ---------------------------------------------------------------------

void TSerialisateurParametre::LibererConteneur(TConteneurParametre* AConteneur,
                                               bool AAvecLiberation) {
    if (AConteneur == nullptr) return;
    LibererValeur(AConteneur->GetAdresseValeur(), AAvecLiberation);
    AConteneur->Free();
}

bool TSerialisateurParametre::EstCompatible(ISerialisateurParametre* AAutre) {
    return AAutre != nullptr && GetTaille() == AAutre->GetTaille() &&
           GetAlignement() == AAutre->GetAlignement();
}

void TSerialisateurParametre::SerialiserPourTrace(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation) {
    SerialisateurParametre::TracerString(AFormateur, u"Classe", ClassName());
}

int64_t TailleMinimaleFilDe(ISerialisateurParametre* ASerialisateur) {
    return ASerialisateur ? ASerialisateur->TailleMinimaleFil() : 1;
}

// --- trace keys ----------------------------------------------------------------------------

void SerialisateurParametre::TracerString(IFormatter* AFormateur, const String& ANom,
                                          const String& AValeur) {
    TElement e(AFormateur, ANom);
    AFormateur->EcrireString(AValeur);
}
void SerialisateurParametre::TracerInteger(IFormatter* AFormateur, const String& ANom,
                                           int32_t AValeur) {
    TElement e(AFormateur, ANom);
    AFormateur->EcrireInteger(AValeur);
}
void SerialisateurParametre::TracerInt64(IFormatter* AFormateur, const String& ANom,
                                         int64_t AValeur) {
    TElement e(AFormateur, ANom);
    AFormateur->EcrireInt64(AValeur);
}
void SerialisateurParametre::TracerBoolean(IFormatter* AFormateur, const String& ANom,
                                           bool AValeur) {
    TElement e(AFormateur, ANom);
    AFormateur->EcrireBoolean(AValeur);
}
