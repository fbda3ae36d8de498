CREATE OR REPLACE PROCEDURE _ng_e_clear(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Drops the copy of the document with its rows, messages and new-document
  -- record, in one transaction: this session's copy, or one its caller let
  -- through as left by an ended session (_ng_e_own 'STALE'), whose rows are
  -- deleted in the name of the session that left them (that proof of this
  -- connection goes with the copy, or with the rollback).
  -- Internal: the caller checks the owner first (not granted).
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  CALL _ng_e_no_transaction();
  BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET @ng_e_bulk = NULL;
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  REPLACE INTO @AUTH@._ng_e_owners (connection_id, GUID, session_idn, owner_key)
    SELECT CONNECTION_ID(), GUID, session_idn, _ng_e_owner_key() FROM @AUTH@._ng_e_copies WHERE GUID = p_guid FOR UPDATE;
  SET @ng_e_bulk = 1;
  DELETE FROM @AUTH@.oppo_instancje_e WHERE IdnOper_e = p_guid;
  DELETE FROM @AUTH@.oppo_corr_e WHERE IdnOper_corr = p_guid;
  IF EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e WHERE IdnOper_e = p_guid) THEN
    DELETE FROM @AUTH@.oppo_grp_e WHERE IdnOper_e = p_guid;
  END IF;
  DELETE FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid;
  SET @ng_e_bulk = NULL;
  DELETE FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid;
  DELETE FROM @AUTH@.opng_e WHERE GUID = p_guid;
  DELETE FROM @AUTH@.ng_e_rec WHERE GUID = p_guid;
  DELETE FROM @AUTH@._ng_e_msg WHERE GUID = p_guid AND session_idn = v_session;
  DELETE FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;
  DELETE FROM @AUTH@._ng_e_owners WHERE GUID = p_guid;
  COMMIT;
  END;
END
