// The personal shop through the shipped home scene: dealing, turning, videos, taking, re-dealing
// and the badge, and the lists it refuses to deal from.
