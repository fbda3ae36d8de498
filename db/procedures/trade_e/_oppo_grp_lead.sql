CREATE OR REPLACE PROCEDURE _oppo_grp_lead(IN p_doc VARCHAR(38), IN p_open VARCHAR(38), OUT o_head VARCHAR(38),
                                           OUT o_lead VARCHAR(38))
  READS SQL DATA SQL SECURITY DEFINER
  -- The group the grouping wizard was opened for in the copy of p_doc, and
  -- its leading position: p_open a head of the copy (that group), a member
  -- (its group) or an ungrouped position (no group yet, o_head NULL, led by
  -- it). A group keeps the leading position it was made from while that is
  -- its member, else its first member by number.
  -- Internal: oppo_grp_tools checks the copy's owner first (not granted).
BEGIN
  DECLARE v_grp VARCHAR(38) DEFAULT NULL;
  SET o_head = NULL, o_lead = NULL;
  IF EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e WHERE GUID = p_open AND IdnOper_e = p_doc) THEN
    SET o_head = p_open;
  ELSE
    SELECT grp_GUID INTO v_grp FROM @AUTH@.oppo_e WHERE GUID = p_open AND IdnOper_e = p_doc AND IdnTowr <> '';
    IF v_grp IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej pozycji dokumentu.';
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e WHERE GUID = v_grp AND IdnOper_e = p_doc) THEN
      SET o_head = v_grp;
    ELSE
      SET o_lead = p_open;
    END IF;
  END IF;
  IF o_head IS NOT NULL THEN
    SELECT p.GUID INTO o_lead FROM @AUTH@.oppo_e p JOIN @AUTH@.oppo_grp_e g ON g.GUID = o_head
     WHERE p.IdnOper_e = p_doc AND p.grp_GUID = o_head AND p.IdnTowr <> ''
     ORDER BY p.GUID = g.lead_GUID DESC, p.lp, p.GUID LIMIT 1;
    IF o_lead IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Grupa nie ma już żadnej pozycji: rozgrupuj ją.';
    END IF;
  END IF;
END
