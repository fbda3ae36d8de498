CREATE OR REPLACE FUNCTION _oppo_grp_free(p_doc VARCHAR(38), p_grp VARCHAR(38), p_head VARCHAR(38))
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- 1 when a position of the copy of p_doc whose group is p_grp may join
  -- the group p_head: it is ungrouped, already of that group, or names a
  -- group the copy does not hold.
  RETURN IFNULL(p_grp, '') = '' OR p_grp = IFNULL(p_head, '')
      OR NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e g WHERE g.GUID = p_grp AND g.IdnOper_e = p_doc)
