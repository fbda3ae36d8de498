-- The presenter that serves a scenario (rep_scenariusze.Prezenter): the
-- word by which the automatic presenter hands a request on ("TOWR" goods,
-- "CRM" the CRM module, "CALL" statements defined by the sections; empty
-- or any other word the trade documents' presenter). Only administrators
-- change scenarios.
ALTER TABLE rep_scenariusze ADD COLUMN IF NOT EXISTS `Prezenter` VARCHAR(20) NOT NULL DEFAULT '';
