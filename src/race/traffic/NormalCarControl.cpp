/*
 * Looks the car's CarMove up afresh each time the component is enabled.
 */
#include "race/traffic/NormalCarControl.h"

#include "platform/Node.h"
#include "race/car/CarMove.h"

void NormalCarControl::OnEnable() { carMove = GetComponent<CarMove>(); }
