#pragma once
// An AES cipher that a peer can send: its key and IV travel in their obfuscated form, and
// reading the object builds the cipher from them. The clear key is never kept.

#include "serialization/formats/ObjetSerialisable.h"
#include "windows/Chiffrement.h"

class TChiffreurAESSerialisable : public TObjetSerialisable,
                                  public virtual IChiffreur,
                                  public virtual IFSPourTrace {
    KT_CLASSE(TChiffreurAESSerialisable, TObjetSerialisable)
public:
    explicit TChiffreurAESSerialisable(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {}

    // The base fields, then the obfuscated key and the obfuscated IV.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Raises "Erreur de déssoffuscation." on a damaged form.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // Traces show a mask in place of the key and IV, even in their obfuscated form.
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

    // Every operation goes to the cipher built by the reading.
    TBytes Chiffrer(const void* ASource, uint32_t ATaille) override;
    TBytes Chiffrer(const TBytes& ASource) override;
    void ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) override;
    bool PermetDechiffrement() override;
    bool EssayerDechiffrer(const void* ASource, uint32_t ATaille, TBytes& AResultat) override;
    bool EssayerDechiffrer(const TBytes& ASource, TBytes& AResultat) override;
    bool EssayerDechiffrerScinde(const void* ASource, uint32_t ATaille, uint8_t* AEntete,
                                 uint32_t ATailleEntete, TBytes& AReste) override;
    TBytes Dechiffrer(const void* ASource, uint32_t ATaille) override;
    TBytes Dechiffrer(const TBytes& ASource) override;
    bool EstChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) override;
    bool VerifierChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) override;

private:
    IChiffreur& Interne();

    TBytes FCleOffusquee;
    TBytes FIvOffusque;
    Ref<IChiffreur> FChiffreur;
};
