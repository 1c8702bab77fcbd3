#pragma once
// The form base as code that only holds an interface sees it: IWindowForm the window
// itself, IKtForm the toolkit's placement, closing and caption operations.

#include "CommunProduits/Affichage/base/KtShowCaption.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Fiches.h"

#include <cstdint>

class IWindowForm : public virtual IInterface {
    KT_INTERFACE(IWindowForm, "{070E6537-87CA-4610-9EDB-ECD680A40506}")
public:
    virtual void SetPosition(TPosition AValue) = 0;
    virtual void Free() = 0;
    virtual void Release() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetOnClose(TCloseEvent AEvent) = 0;
    virtual void SetOnHide(TNotifyEvent AEvent) = 0;
    virtual bool GetVisible() = 0;
    virtual int32_t GetWidth() = 0;
    virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) = 0;
};

class IKtForm : public virtual IWindowForm {
    KT_INTERFACE(IKtForm, "{8F12E66C-0DDB-4F02-BCE1-E564022CF443}")
public:
    virtual void DemanderPosition(const TPoint& APoint) = 0;
    virtual void PlacerPresDe(const TRect& ARect) = 0;
    virtual void SetFermetureForcee(bool AValeur) = 0;
    virtual bool GetFermetureForcee() = 0;
    virtual bool EstModale() = 0;
    virtual void SetShowCaptionFormat(TypePCaptionFormat AValue) = 0;
    virtual void SetShowCaption(const String& AValue) = 0;
    virtual void SetShowCaptionHAlign(TAlignment AValue) = 0;
    virtual void SetShowCaptionVAlign(TVerticalAlignment AValue) = 0;
    virtual void SetEncadre(bool AValeur) = 0;
};

namespace I_KtForm {

// The object's IKtForm (not counted: forms are owned, not counted); null when its class does
// not implement it.
IKtForm* KtFormDe(TObject* AObjet);

} // namespace I_KtForm
