#include "windows/ChiffreurAESSerialisable.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/OffuscationMemoire.h"

#include <memory>

KT_DEFINIR_OBJET_SERIALISABLE(TChiffreurAESSerialisable, TObjetSerialisable, IChiffreur,
                              IFSPourTrace)

void TChiffreurAESSerialisable::Serialiser(IFormatter* AFormateur,
                                           TypeClasseFormatSerialisation AFormat) {
    // Deserialiser reads in this same order: base fields, key, IV. A change on one side must be
    // made on the other, or the two byte arrays are taken for each other.
    TObjetSerialisable::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireOctets(FCleOffusquee);
    AFormateur->EcrireOctets(FIvOffusque);
}

void TChiffreurAESSerialisable::Deserialiser(IFormatter* AFormateur,
                                             TypeClasseFormatSerialisation AFormat) {
    TObjetSerialisable::Deserialiser(AFormateur, AFormat);
    FCleOffusquee = AFormateur->LireOctets();
    FIvOffusque = AFormateur->LireOctets();
    TBytes cle = OffuscationMemoire::Desoffusquer(FCleOffusquee);
    // Declared after cle and therefore destroyed before it, this guard wipes the clear key on
    // every way out, including an exception from the IV's decoding or from the creation of the
    // cipher.
    struct TEffacement {
        TBytes& Cle;
        ~TEffacement() { OffuscationMemoire::Effacer(Cle); }
    } effacement{cle};
    TBytes iv = OffuscationMemoire::Desoffusquer(FIvOffusque);
    FChiffreur = Chiffrement::CreerChiffreurAES(cle, iv);
    OffuscationMemoire::Effacer(iv);
}

void TChiffreurAESSerialisable::SerialiserPourTrace(IFormatter* AFormateur,
                                                    TypeClasseFormatSerialisation) {
    // The base fields are not written here either: the mask is the whole trace of the object.
    AFormateur->EcrireString(OffuscationMemoire::MasqueTrace);
}

IChiffreur& TChiffreurAESSerialisable::Interne() {
    // Only a read object has a cipher.
    if (!FChiffreur) {
        // Lever must not return, since the line after this block dereferences FChiffreur.
        std::unique_ptr<EExceptionChiffrement> e(ExceptionChiffrement::CreerEchec());
        e->Lever();
    }
    return *FChiffreur;
}

TBytes TChiffreurAESSerialisable::Chiffrer(const void* ASource, uint32_t ATaille) {
    return Interne().Chiffrer(ASource, ATaille);
}

TBytes TChiffreurAESSerialisable::Chiffrer(const TBytes& ASource) {
    return Interne().Chiffrer(ASource);
}

void TChiffreurAESSerialisable::ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) {
    Interne().ChiffrerEnPlace(ATampon, ADebut);
}

bool TChiffreurAESSerialisable::PermetDechiffrement() {
    return Interne().PermetDechiffrement();
}

bool TChiffreurAESSerialisable::EssayerDechiffrer(const void* ASource, uint32_t ATaille,
                                                  TBytes& AResultat) {
    return Interne().EssayerDechiffrer(ASource, ATaille, AResultat);
}

bool TChiffreurAESSerialisable::EssayerDechiffrer(const TBytes& ASource, TBytes& AResultat) {
    return Interne().EssayerDechiffrer(ASource, AResultat);
}

bool TChiffreurAESSerialisable::EssayerDechiffrerScinde(const void* ASource, uint32_t ATaille,
                                                        uint8_t* AEntete, uint32_t ATailleEntete,
                                                        TBytes& AReste) {
    return Interne().EssayerDechiffrerScinde(ASource, ATaille, AEntete, ATailleEntete, AReste);
}

TBytes TChiffreurAESSerialisable::Dechiffrer(const void* ASource, uint32_t ATaille) {
    return Interne().Dechiffrer(ASource, ATaille);
}

TBytes TChiffreurAESSerialisable::Dechiffrer(const TBytes& ASource) {
    return Interne().Dechiffrer(ASource);
}

bool TChiffreurAESSerialisable::EstChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) {
    return Interne().EstChiffrementDe(AClair, AChiffre);
}

bool TChiffreurAESSerialisable::VerifierChiffrementDe(const TBytes& AClair,
                                                      const TBytes& AChiffre) {
    return Interne().VerifierChiffrementDe(AClair, AChiffre);
}
