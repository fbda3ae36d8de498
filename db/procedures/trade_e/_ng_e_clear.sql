CREATE OR REPLACE PROCEDURE _ng_e_clear(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Drops this session's copy of the document with its rows, messages and
  -- new-document record.
BEGIN
  CALL _ng_e_no_transaction();
  BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET @ng_e_bulk = NULL;
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SET @ng_e_bulk = 1;
  DELETE FROM @AUTH@.oppo_instancje_e WHERE IdnOper_e = p_guid;
  DELETE FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid;
  DELETE FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid;
  SET @ng_e_bulk = NULL;
  DELETE FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid;
  DELETE FROM @AUTH@.opng_e WHERE GUID = p_guid;
  DELETE FROM @AUTH@.ng_e_rec WHERE GUID = p_guid;
  DELETE FROM @AUTH@._ng_e_msg WHERE GUID = p_guid AND session_idn = _ng_e_session();
  DELETE FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;
  DELETE FROM @AUTH@._ng_e_owners WHERE GUID = p_guid;
  COMMIT;
  END;
END
