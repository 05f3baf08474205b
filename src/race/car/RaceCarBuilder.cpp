/*
 * Assembles car nodes in two stages: BuildCar adds what both kinds share, then the public builders
 * add the driver, and for the player a MagnetCheck. The drivers' Init methods look up CarMove,
 * PropControl and CarParticleControl on their own node, so these must be added here.
 */
#include "race/car/RaceCarBuilder.h"

#include "platform/InterpolatedNode.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "props/pickups/MagnetCheck.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/drivers/OpponenetCarControl.h"
#include "race/drivers/PlayerCarControl.h"

using namespace orvik;

namespace {

Node& BuildCar(World& world, Node* parent, std::string_view name, CarMove::CarType type) {
  Node& car = world.CreateNode(name, parent);
  car.tag = CarMove::kCarTag;
  // The computer drivers' look-ahead rays test this layer alone; on another layer the car would
  // not be swerved round.
  car.layer = PhysicsLayers::ItemCar;
  car.AddComponent<CarMove>().carType = type;
  car.AddComponent<PropControl>().isPlayer = type == CarMove::CarType::PlayerCar;
  car.AddComponent<CarParticleControl>();
  BoxCollider& volume = car.AddComponent<BoxCollider>();
  // Centre and size together span z from -3.2 to 1.2 and y from 0 to 1.6.
  volume.center = RaceCarBuilder::kColliderCenter;
  volume.size = RaceCarBuilder::kColliderSize;
  car.AddComponent<Rigidbody>();
  car.AddComponent<InterpolatedNode>();
  return car;
}

}  // namespace

Node& RaceCarBuilder::BuildPlayerCar(World& world, Node* parent, std::string_view name) {
  Node& car = BuildCar(world, parent, name, CarMove::CarType::PlayerCar);
  car.AddComponent<PlayerCarControl>();
  MagnetCheck::AddTo(car);
  return car;
}

Node& RaceCarBuilder::BuildOpponentCar(World& world, Node* parent, std::string_view name) {
  Node& car = BuildCar(world, parent, name, CarMove::CarType::OpponentCar);
  car.AddComponent<OpponenetCarControl>();
  return car;
}
