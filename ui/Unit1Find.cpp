// Find in the answer: the command that opens the find bar under the text view (or, when it is
// open, puts the focus back in its field with the text selected).

#include "Unit1.h"

void TKelvaneForm::FindTextExecute(TComponent*) {
    FindBar1->Open();
}
