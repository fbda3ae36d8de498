CREATE OR REPLACE PROCEDURE opng_rejestr_usun(p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The operations register's deletion of a document by its rules
  -- (_opng_rejestr_usun with the full value checks); answers one row, MSG:
  -- 'OK' when the document went to the bin, else the reason.
BEGIN
  DECLARE v_msg VARCHAR(250);
  CALL _opng_rejestr_usun(p_guid, 0, v_msg);
  SELECT v_msg AS MSG;
END
