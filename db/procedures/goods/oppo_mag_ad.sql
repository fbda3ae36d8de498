CREATE OR REPLACE TRIGGER oppo_mag_ad AFTER DELETE ON oppo FOR EACH ROW
-- A removed position takes its movement rows with it.
  DELETE FROM @AUTH@.oppo_mag WHERE guid = OLD.GUID
