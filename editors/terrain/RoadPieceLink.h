#pragma once

// The piece of a road (a point or a strip) that a road dialog shows, and its dialog link: the
// piece is linked to the dialog's window while shown. Letting go forgets the piece before its
// link is released, so the window tells its own release from the piece going away.

#include "database/BWin.h"
#include "database/MainHooks.h"

template <class Piece>
class RoadPieceLink {
public:
    explicit RoadPieceLink(Form& window) : window_(window) {}

    Piece* get() const { return piece_; }
    // Keeps the piece; another one kept before is let go first.
    void keep(Piece* piece)
    {
        if (piece != piece_)
            letGo();
        piece_ = piece;
    }
    // Links the kept piece to the window; false, and nothing done, without a piece or when the
    // piece already has a link.
    bool link()
    {
        if (!piece_ || piece_->win)
            return false;
        piece_->setWin(&window_);
        return true;
    }
    // Forgets the piece and releases its link to the window.
    void letGo()
    {
        Piece* piece = piece_;
        piece_ = nullptr;
        if (piece && piece->win == &window_)
            piece->closeWin();
    }
    // The piece lets go of the window (it is being freed): it is forgotten without being
    // touched. True when a piece was kept, so that the window closes.
    bool released()
    {
        const bool kept = piece_ != nullptr;
        piece_ = nullptr;
        return kept;
    }

private:
    Form& window_;
    Piece* piece_ = nullptr;
};
