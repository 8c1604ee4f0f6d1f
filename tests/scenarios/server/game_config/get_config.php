true	{now}
