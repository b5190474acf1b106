#pragma once

namespace game {

class CheckPoint;
class GamePlayer;

// A level object that puts itself back for a new attempt when the player comes back at a check
// point. At level start each listener is assigned to the nearest check point at or before it
// (by x); when the player respawns there, that check point calls every one of its listeners.
// Implementers are components: the check point keeps them by handle and skips dead ones.
class IPlayerRespawnListener {
 public:
  virtual ~IPlayerRespawnListener() = default;
  // The player has just been placed at `checkpoint`; restore the state of a fresh attempt.
  virtual void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) = 0;
};

}  // namespace game
