#pragma once

#include "frame/ripristino.h"

class TfrmAppunti;
class TfrmRubrica;

// The recovery at start, around the opening of the first lists.
namespace RipristinoAvvio {

// Before any window opens: when an earlier run left changes unsaved, one box asks whether
// to get them back. Sì gives what riapri() reopens; No deletes the journals.
std::optional<Ripristino> chiedi(TfrmRubrica& frmRubrica);
// Once the start has opened its own lists: the recovered lists in front of them, each
// modified, and the recovered note in the pad as soon as the frame is on screen.
void riapri(TfrmRubrica& frmRubrica, TfrmAppunti& frmAppunti, const Ripristino& ripristino);

} // namespace RipristinoAvvio
