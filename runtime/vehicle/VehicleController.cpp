// Ray-cast suspension truck.
//
// Each physics step, before the simulation: every wheel casts a ray from its
// suspension top along the chassis' down; a hit compresses a spring-damper whose
// force pushes the chassis along the ground's normal at the contact, so only the
// tyres carry forces along the ground (a pitched chassis on a slope would otherwise
// be shoved downhill by its own springs). The tyre then works in the ground's
// plane along the wheel's heading: drive and brake along it, and a sideways force
// that removes part of the sideways slide each step. Both tyre forces together are
// capped by grip × load, so an overloaded tyre slides. Brakes and rolling resistance
// act like static friction up to their capacity: they cancel the tyre's motion and
// gravity's pull along the ground, so a braked truck stands on a slope instead of
// creeping down it a little every step. Forces go through the
// Rigidbody; the simulation integrates them, so the result is as deterministic as
// the physics world itself.
//
// Pedals: gas drives forward; brake slows a truck rolling forward and, once it is
// (nearly) stopped, drives backward; gas while rolling backward brakes. A truck with
// no pedal input at walking pace or less holds itself with the brakes, and so does
// one that may not be driven or whose engine is off.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/vehicle.h"

namespace wh {

namespace {
constexpr float kMsToKmh = 3.6f;
// Without pedals the brakes hold the truck below this speed (km/h).
constexpr float kHoldSpeedKmh = 2.0f;
// The motor fades over this last fraction of the top speed.
constexpr float kTopSpeedFade = 0.1f;

}  // namespace

VehicleController::VehicleController(const VehicleController& other)
    : Component(other),
      wheels(other.wheels),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      maxSteerAngle(other.maxSteerAngle),
      steerSpeed(other.steerSpeed),
      topSpeed(other.topSpeed),
      reverseSpeed(other.reverseSpeed),
      rollingResistance(other.rollingResistance),
      lateralStiffness(other.lateralStiffness),
      rollInfluence(other.rollInfluence),
      reverseThreshold(other.reverseThreshold),
      canControl(other.canControl),
      useInputAxes(other.useInputAxes),
      useMobileInput(other.useMobileInput),
      horizontalAxis(other.horizontalAxis),
      verticalAxis(other.verticalAxis),
      handbrakeButton(other.handbrakeButton),
      groundLayers(other.groundLayers),
      engineRunning_(other.engineRunning_) {}

VehicleWheel& VehicleController::addWheel(std::string name, Vec3 position, bool steer, bool drive) {
    VehicleWheel w;
    w.name = std::move(name);
    w.position = position;
    w.steer = steer;
    w.drive = drive;
    wheels.push_back(w);
    return wheels.back();
}

void VehicleController::setInputOverride(const VehicleInput& input) {
    override_ = true;
    overrideInput_ = input;
}

float VehicleController::speed() const {
    return planarSpeed_ * kMsToKmh;
}

bool VehicleController::isGrounded() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const WheelState& s) { return s.grounded; });
}

WheelState VehicleController::wheelState(int i) const {
    if (i < 0 || i >= int(states_.size())) return {};
    return states_[std::size_t(i)];
}

void VehicleController::onEnable() {
    states_.resize(wheels.size());
    lengths_.resize(wheels.size(), 0.0f);
    if (!getComponent<Rigidbody>())
        Log::warning("VehicleController on " + gameObject().path() +
                     ": no Rigidbody on the object, the truck cannot move");
}

VehicleInput VehicleController::gatherInput() const {
    if (override_) return overrideInput_;
    VehicleInput in;
    if (useInputAxes) {
        in.steer = Input::getAxis(horizontalAxis);
        float v = Input::getAxis(verticalAxis);
        in.throttle = std::max(0.0f, v);
        in.brake = std::max(0.0f, -v);
        in.handbrake = !handbrakeButton.empty() && Input::getButton(handbrakeButton);
    }
    if (useMobileInput) {
        VehicleInput m = VehicleSettings::mobileInput();
        in.steer += m.steer;
        in.throttle += m.throttle;
        in.brake += m.brake;
        in.handbrake = in.handbrake || m.handbrake;
    }
    return in;
}

void VehicleController::onPhysicsStep() {
    Rigidbody* rb = getComponent<Rigidbody>();
    if (!rb || rb->isKinematic) return;
    const float dt = Time::fixedDeltaTime();
    if (states_.size() != wheels.size()) states_.resize(wheels.size());
    if (lengths_.size() != wheels.size()) lengths_.resize(wheels.size(), 0.0f);

    Transform& t = transform();
    const Vec3 up = t.up();
    const Vec3 fwd = t.forward();
    const Vec3 com = rb->worldCenterOfMass();
    const Vec3 linear = rb->velocity();
    const Vec3 angular = rb->angularVelocity();
    forwardSpeed_ = glm::dot(linear, fwd);
    planarSpeed_ = glm::length(linear - up * glm::dot(linear, up));
    const float kmh = forwardSpeed_ * kMsToKmh;

    VehicleInput in = gatherInput();
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    const bool parked = !canControl || !engineRunning_;
    if (parked) in = VehicleInput{};
    applied_ = in;

    float target = in.steer;
    steerInput_ = steerSpeed > 0 ? math::MoveTowards(steerInput_, target, steerSpeed * dt) : target;
    steerAngle_ = steerInput_ * maxSteerAngle;

    float drive = 0;  // -1 full reverse .. 1 full forward
    float brake = parked ? 1.0f : 0.0f;
    if (!parked) {
        if (in.throttle > 0) {
            if (kmh < -reverseThreshold)
                brake = std::max(brake, in.throttle);
            else
                drive += in.throttle;
        }
        if (in.brake > 0) {
            if (kmh > reverseThreshold)
                brake = std::max(brake, in.brake);
            else
                drive -= in.brake;
        }
        if (in.throttle == 0 && in.brake == 0 && std::abs(kmh) < kHoldSpeedKmh) brake = 1;
    }
    if (drive > 0 && topSpeed > 0)
        drive *= math::Clamp01((topSpeed - kmh) / (topSpeed * kTopSpeedFade));
    else if (drive < 0 && reverseSpeed > 0)
        drive *= math::Clamp01((reverseSpeed + kmh) / (reverseSpeed * kTopSpeedFade));
    else if (drive != 0)
        drive = 0;

    const Vec3 gravity = rb->useGravity ? Physics::gravity() : Vec3(0);
    const float massShare = rb->mass / float(std::max<std::size_t>(1, wheels.size()));
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const VehicleWheel& w = wheels[i];
        WheelState& s = states_[i];
        s.steerAngle = w.steer ? steerAngle_ : 0.0f;
        const Vec3 top = t.transformPoint(w.position);
        const float reach = w.suspensionDistance + w.radius;
        RaycastHit hit;
        bool found = false;
        for (const RaycastHit& h : Physics::raycastAll(top, -up, reach, groundLayers)) {
            Collider* c = h.collider.get();
            if (!c || c->attachedRigidbody() == rb || c->transform().isChildOf(t)) continue;
            hit = h;
            found = true;
            break;
        }
        s.grounded = found;
        if (!found) {
            s.compression = 0;
            s.suspensionForce = 0;
            s.lateralSlip = 0;
            lengths_[i] = w.suspensionDistance;
            continue;
        }
        const float length = std::clamp(hit.distance - w.radius, 0.0f, w.suspensionDistance);
        const float squeezed = w.suspensionDistance - length;
        const Vec3 p = hit.point;
        const Vec3 vp = linear + glm::cross(angular, p - com);
        const float force = std::max(0.0f, w.spring * squeezed - w.damper * glm::dot(vp, up));
        rb->addForceAtPosition(hit.normal * force, p);
        lengths_[i] = length;
        s.compression = w.suspensionDistance > 0 ? squeezed / w.suspensionDistance : 1.0f;
        s.suspensionForce = force;
        s.contactPoint = p;

        const Vec3 n = hit.normal;
        Vec3 heading = w.steer ? math::AngleAxis(steerAngle_, up) * fwd : fwd;
        heading -= n * glm::dot(heading, n);
        if (glm::length(heading) < 1e-4f) continue;  // standing on its nose
        heading = glm::normalize(heading);
        const Vec3 side = glm::cross(n, heading);
        const float vLong = glm::dot(vp, heading);
        const float vLat = glm::dot(vp, side);
        s.lateralSlip = vLat;
        // What it takes to hold this tyre's share of the mass still by the next step:
        // cancel its motion and the pull of gravity along the ground (a parked truck
        // on a slope).
        const float holdLong = -(vLong / dt + glm::dot(gravity, heading)) * massShare;

        float fLong = 0;
        if (w.drive && w.radius > 0) fLong += drive * motorTorque / w.radius;
        float b = brake;
        if (in.handbrake && w.handbrake) b = 1;
        float resist = rollingResistance * force;
        if (b > 0 && w.radius > 0) resist += b * brakeTorque / w.radius;
        fLong += std::clamp(holdLong, -resist, resist);
        float fLat = -(vLat / dt * lateralStiffness + glm::dot(gravity, side)) * massShare;

        const float cap = std::max(0.0f, w.grip) * force;
        const float total = std::sqrt(fLong * fLong + fLat * fLat);
        if (total > cap && total > 0) {
            fLong *= cap / total;
            fLat *= cap / total;
        }
        // Lifting the point of action towards the centre of mass's height keeps a
        // tall truck from tipping over in ordinary turns.
        const Vec3 lever = p + up * (glm::dot(com - p, up) * (1.0f - math::Clamp01(rollInfluence)));
        rb->addForceAtPosition(heading * fLong + side * fLat, lever);
        if (w.radius > 0)
            s.spinAngle = std::fmod(s.spinAngle + glm::degrees(vLong / w.radius * dt), 360.0f);
    }
}

void VehicleController::onLateUpdate() {
    Transform& t = transform();
    for (std::size_t i = 0; i < wheels.size() && i < states_.size(); ++i) {
        GameObject* model = wheels[i].visual.get();
        if (!model) continue;
        const VehicleWheel& w = wheels[i];
        float length = i < lengths_.size() ? lengths_[i] : w.suspensionDistance;
        Vec3 centre = t.transformPoint(w.position) - t.up() * length;
        Quat turn = math::AngleAxis(states_[i].steerAngle, kUp) *
                    math::AngleAxis(states_[i].spinAngle, kRight);
        model->transform().setPositionAndRotation(centre, t.rotation() * turn);
    }
}

void VehicleController::describe(std::vector<std::string>& lines) const {
    auto number = [](float v) {
        std::ostringstream o;
        o.precision(4);
        o << v;
        return o.str();
    };
    lines.push_back("speed: " + number(speed()) + " km/h");
    lines.push_back("steerAngle: " + number(steerAngle_));
    lines.push_back(std::string("engineRunning: ") + (engineRunning_ ? "true" : "false"));
    lines.push_back(std::string("canControl: ") + (canControl ? "true" : "false"));
}

}  // namespace wh
