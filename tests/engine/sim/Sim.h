

#ifndef GEN_SIM_H
#define GEN_SIM_H

#include <vector>
#include <qx_scenarios.h>
#include <qx_logics.h>
#include <qx_knowledge.h>
#include <qx_models.h>
#include <qx_networks.h>
#include <qx_rtc.h>

class Player;
class Entity;

//==================================
class Scenario : public Qx_Scenario
{
  public:
     Scenario(int id): Qx_Scenario(id) {}
     ~Scenario();

     Player* createPlayer(int);
     Entity* createEntity(char* cls, int type, int id);

     void init(int _phase, MData*);
     int  tic();
     void react(Event*);
     Scenario* scen();
     Player*   ply();
};

inline Scenario* Scenario::scen() { return this; }
inline Player* Scenario::ply() { return (Player*)player; }

//==================================
class Player : public Qx_Player
{
  public:
     Player(int type, int id): Qx_Player(type, id) {}
     void init(int _phase, MData*);
     int  tic();
};

//==================================
class Entity : public Qx_Entity
{
  public:
     Entity(int type, int id): Qx_Entity(type, id) {}
     virtual void  init(int _phase, MData*);
     virtual int   tic();
};

#endif

