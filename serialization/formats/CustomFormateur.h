#pragma once
// The common base of the formatters: the stream, the encoding, the serialisation context,
// the writing and reading of objects, classes and meta names, and of values known by their
// type information. Created with free at zero off: its creator frees it.

#include "foundation/declarations/I_Formatter.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "serialization/formats/I_ContexteSerialisation.h"

#include <memory>

class TCustomFormateur;

class TMethodesParametreesCustomFormateur : public TMethodesParametreesFormateur {
public:
    explicit TMethodesParametreesCustomFormateur(TCustomFormateur* AFormateur)
        : FFormateur(AFormateur) {}
    void EcrireValeur(const void* AValeur, uint8_t AOptions, PTypeInfo AType) override;
    void LireValeur(void* AValeur, uint8_t AOptions, PTypeInfo AType) override;

private:
    TCustomFormateur* FFormateur;
};

class TCustomFormateur : public TObjetInterfacable, public virtual IFormatter {
    KT_CLASSE(TCustomFormateur, TObjetInterfacable)
public:
    // A null stream: the formatter makes a private byte stream and owns it.
    TCustomFormateur(const TEncoding* AEncodage, TStream* AFlux, bool AProprietaireFlux);
    ~TCustomFormateur() override;

    // --- accessors and the operations shared by every formatter (not to be overridden)
    TStream* GetFlux() final { return FFlux; }
    TMethodesParametreesFormateur* GetMethodesParametrees() final { return &FMethodesParametrees; }
    const TEncoding* GetEncodage() final { return FEncodage; }
    void SetEncodage(const TEncoding* AEncodage) final { FEncodage = AEncodage; }
    Ref<IContexteSerialisation> GetContexte() final { return FContexte; }
    void SetContexte(IContexteSerialisation* AContexte) final { FContexte = AContexte; }
    void EcrireInteger(int32_t AValeur) final { EcrireLongInt(AValeur); }
    int32_t LireInteger() final { return LireLongInt(); }
    void EcrireCardinal(uint32_t AValeur) final { EcrireLongWord(AValeur); }
    uint32_t LireCardinal() final { return LireLongWord(); }
    void EcrireObjet(IInterface* AObjet, TypeClasseFormatSerialisation AFormat) final;
    // The object read lives by its references, also when its class creates it without
    // free-at-zero: nobody else holds it.
    Ref<IInterface> LireObjet(TypeClasseFormatSerialisation AFormat) final;
    void EcrireInstance(TObject* AObjet, TypeClasseFormatSerialisation AFormat) final;
    // The object read is the caller's; freed here when reading fails after its creation.
    TObject* LireInstance(TypeClasseFormatSerialisation AFormat) final;
    // Asks the stream for room for its position plus that many bytes.
    void ReserverPlace(int64_t ANombreOctets) final;
    Ref<IInterface> LireObjetDeClasse(TypeClasseFormatSerialisation AFormat,
                                      TClass AClasseAttendue) final;
    TObject* LireInstanceDeClasse(TypeClasseFormatSerialisation AFormat,
                                  TClass AClasseAttendue) final;

    // Objects read inside objects: deeper than this, the payload is refused (a hostile
    // one would exhaust the stack).
    static constexpr int ProfondeurObjetsMax = 256;

    // --- the virtual operations, in their slot order
    virtual void EcrireValeur(const void* AValeur, uint8_t AOptions, PTypeInfo AType);
    virtual void LireValeur(void* AValeur, uint8_t AOptions, PTypeInfo AType);
    virtual void EcrireMetaInfo(IMetaInfo* AMetaInfo);
    virtual Ref<IMetaInfo> LireMetaInfo();

    void EcrireClasse(TClass AClasse) override;
    TClass LireClasse() override;
    // The value operations, the typed arrays and the element operations are the concrete
    // formatter's.

protected:
    TMethodesParametreesCustomFormateur FMethodesParametrees{this};
    bool FProprietaireFlux;
    TStream* FFlux;
    const TEncoding* FEncodage;
    Ref<IContexteSerialisation> FContexte;

private:
    int FProfondeurLecture = 0;
};

extern const TChaineRessource RS_MetaInfoIncomplete_S;
extern const TChaineRessource RS_EcritureTypeNonPrisEnCharge_SS;
extern const TChaineRessource RS_LectureTypeNonPrisEnCharge_SS;
