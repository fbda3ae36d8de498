CREATE OR REPLACE PROCEDURE _zmng_e_drop_rows(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The rows of an order's edit copy (header, positions, VAT table) deleted.
  -- Internal: called by the orders' edit-copy routines only, after their
  -- owner's check (not granted).
BEGIN
  DELETE FROM @AUTH@.zmpo_e WHERE idnng = p_guid;
  DELETE FROM @AUTH@.zmng_vat_e WHERE IdnOper = p_guid;
  DELETE FROM @AUTH@.zmng_e WHERE GUID = p_guid;
END
