/*
 * Builds the window: components first, then the lookup, then servers.
 */
#include "Unit1.h"

TKelvaneForm* KelvaneForm = nullptr;

TKelvaneForm::TKelvaneForm() {
    CreateComponents();
    ReceiveBuffer.clear();
    SetUpLookup();
    LoadServerList();
}

TKelvaneForm::~TKelvaneForm() = default;
